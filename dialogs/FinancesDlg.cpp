/*
 * Every command follows one pattern: ask the copies for a question, refuse with their reason when
 * there is none (Repay stays silent), and pass the question to AskAmount. On an amount the copies
 * accept, Refresh shows the new figures and button states. A cancelled prompt or a rejected amount
 * changes nothing. The Borrow button is set only in OnInitDialog and switched off after a loan, so
 * it offers one loan per opening.
 */
#include "FinancesDlg.h"

#include <QPushButton>

#include <optional>

#include "AmountDlg.h"
#include "AmountQuestion.h"
#include "Modal.h"
#include "VTrixDoc.h"
#include "ui_FinancesDlg.h"

namespace {

QString Dollars(int amount) { return QString::fromStdString(vtrix::DollarText(amount)); }

}  // namespace

CFinancesDlg::CFinancesDlg(CVTrixDoc* doc, QWidget* parent)
    : CInitOnShowDialog(parent), m_ui(std::make_unique<Ui::CFinancesDlg>()), m_pDoc(doc) {
  m_ui->setupUi(this);
  connect(m_ui->depositButton, &QPushButton::clicked, this, &CFinancesDlg::OnDeposit);
  connect(m_ui->withdrawlButton, &QPushButton::clicked, this, &CFinancesDlg::OnWithdrawl);
  connect(m_ui->borrowButton, &QPushButton::clicked, this, &CFinancesDlg::OnBorrow);
  connect(m_ui->repayButton, &QPushButton::clicked, this, &CFinancesDlg::OnRepay);
  connect(m_ui->doneButton, &QPushButton::clicked, this, &CFinancesDlg::accept);
  connect(m_ui->cancelButton, &QPushButton::clicked, this, &CFinancesDlg::reject);
}

CFinancesDlg::~CFinancesDlg() = default;

void CFinancesDlg::OnInitDialog() {
  // Without a document, m_copies keep their default values.
  if (m_pDoc) m_copies = vtrix::OpenFinances(*m_pDoc);
  m_ui->borrowButton->setEnabled(m_copies.CanBorrow());
  Refresh();
}

void CFinancesDlg::Refresh() {
  m_ui->depositButton->setEnabled(m_copies.CanDeposit());
  m_ui->withdrawlButton->setEnabled(m_copies.CanWithdraw());
  m_ui->repayButton->setEnabled(m_copies.CanRepay());
  m_ui->debtValue->setText(Dollars(m_copies.m_nDebt));
  m_ui->bankValue->setText(Dollars(m_copies.m_nBank));
  m_ui->cashValue->setText(Dollars(m_copies.m_nCash));
  m_ui->totalValue->setText(Dollars(m_copies.m_nNetWorth));
  if (m_pDoc)
    m_ui->dayValue->setText(QStringLiteral("%1/%2").arg(m_pDoc->m_nDay).arg(m_pDoc->m_nNumDays));
}

void CFinancesDlg::Refuse(const std::string& why) {
  if (!why.empty()) vtrix::ui::ShowMessage(this, QString::fromStdString(why));
}

void CFinancesDlg::OnDeposit() {
  const auto q = m_copies.DepositQuestion();
  if (!q) return Refuse(m_copies.DepositRefusal());
  if (const std::optional<int> n = AskAmount(this, *q); n && m_copies.Deposit(*n)) Refresh();
}

void CFinancesDlg::OnWithdrawl() {
  const auto q = m_copies.WithdrawQuestion();
  if (!q) return Refuse(m_copies.WithdrawRefusal());
  if (const std::optional<int> n = AskAmount(this, *q); n && m_copies.Withdraw(*n)) Refresh();
}

void CFinancesDlg::OnBorrow() {
  const auto q = m_copies.BorrowQuestion();
  if (!q) return Refuse(m_copies.BorrowRefusal());
  const std::optional<int> n = AskAmount(this, *q);
  if (!n || !m_copies.Borrow(*n)) return;
  m_ui->borrowButton->setEnabled(false);
  Refresh();
}

void CFinancesDlg::OnRepay() {
  const auto q = m_copies.RepayQuestion();
  if (!q) return;
  if (const std::optional<int> n = AskAmount(this, *q); n && m_copies.Repay(*n)) Refresh();
}

void CFinancesDlg::accept() {
  // Only Done writes the copies back. Cancel is connected to reject, which does not come through
  // here.
  if (m_pDoc) m_copies.WriteBack(*m_pDoc);
  QDialog::accept();
}
