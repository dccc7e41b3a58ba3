#pragma once
// The Options sheet's "Game" page: the two switches and the loan shark's two numbers, which
// take digits only and have no range.
#include <memory>

#include "PageConfigPage.h"
#include "PreferencesEdit.h"

namespace Ui {
class CPageConfigGame;
}
class QCheckBox;
class QLineEdit;

class CPageConfigGame : public CConfigPage {
  Q_OBJECT

 public:
  // Edits the game options of values, which must outlive the page.
  explicit CPageConfigGame(vtrix::PreferencesEdit& values, QWidget* parent = nullptr);
  ~CPageConfigGame() override;

  bool OnKillActive() override;
  void OnSetActive() override;

  QCheckBox* ShowMessagesCheck() const;
  QCheckBox* MaxDragDropCheck() const;
  QLineEdit* LoanMultiplierEdit() const;
  QLineEdit* MinLoanAmountEdit() const;

 private:
  std::unique_ptr<Ui::CPageConfigGame> m_ui;
  vtrix::PreferencesEdit& m_values;
  vtrix::ui::PageBinding<vtrix::NumberPreference> m_controls;
};
