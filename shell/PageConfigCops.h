#pragma once
// The Options sheet's "Cops" page: the eight police values, digits only, each checked against
// its range when the page is left or the sheet confirmed.
#include <memory>
#include <string_view>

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

  // The edit box of a police value, by its entry name in the preference table.
  QLineEdit* Edit(std::string_view entry) const;

 private:
  std::unique_ptr<Ui::CPageConfigCops> m_ui;
  vtrix::PreferencesEdit& m_values;
  vtrix::ui::PageBinding<vtrix::NumberPreference> m_controls;
};
