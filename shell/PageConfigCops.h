#pragma once
// The Options sheet's "Cops" page: the eight police values, digits only, each checked against
// its range when the page is left or the sheet confirmed.
#include <array>
#include <memory>

#include "PageConfigPage.h"
#include "PreferencesEdit.h"

namespace Ui {
class CPageConfigCops;
}
class QLineEdit;

class CPageConfigCops : public CConfigPage {
  Q_OBJECT

 public:
  // Edits the police values of values, which must outlive the page.
  explicit CPageConfigCops(vtrix::PreferencesEdit& values, QWidget* parent = nullptr);
  ~CPageConfigCops() override;

  bool OnKillActive() override;
  void OnSetActive() override;

  QLineEdit* Edit(vtrix::CopField field) const;

 private:
  std::unique_ptr<Ui::CPageConfigCops> m_ui;
  vtrix::PreferencesEdit& m_values;
  vtrix::ui::PageControls<vtrix::kNumCopFields> m_controls{};
};
