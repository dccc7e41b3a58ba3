#pragma once
// The bank and the loan shark. The dialog works on copies of the money figures
// (vtrix::FinanceCopies); each command asks an amount through the modal seam and changes only
// the copies. Done writes them into the document, Cancel leaves it as it was, a loan included.
#include "InitOnShowDialog.h"

#include <memory>

#include "Finances.h"

class CVTrixDoc;

namespace Ui {
class CFinancesDlg;
}

class CFinancesDlg : public CInitOnShowDialog {
  Q_OBJECT

 public:
  // The document outlives the dialog. Without one the commands work on zero copies and Done
  // stores nothing.
  explicit CFinancesDlg(CVTrixDoc* doc, QWidget* parent = nullptr);
  ~CFinancesDlg() override;

  void Refresh();

  void OnDeposit();
  void OnWithdrawl();
  void OnBorrow();
  void OnRepay();

  // Done.
  void accept() override;

  vtrix::FinanceCopies m_copies;

 protected:
  void OnInitDialog() override;

 private:
  // Tells the player why an open command has nothing to offer; says nothing for an empty reason.
  void Refuse(const std::string& why);

  std::unique_ptr<Ui::CFinancesDlg> m_ui;
  CVTrixDoc* m_pDoc;
};
