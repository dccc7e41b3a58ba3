/*
 * Runs the two amount dialogs on a shared base. Bind wires an edit box, a slider and the buttons
 * to the base's handlers. OnInitDialog shows the members and sets the slider without firing its
 * signal. Every change from the box, the slider or Max goes through m_nAmount before the subclass
 * recomputes its figures and shows the members again. AskAmount and AskSaleAmount fill a dialog
 * from a question, run it through the modal seam and hand back m_nAmount only on Accepted.
 */
#include "AmountDlg.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSlider>

#include "Modal.h"
#include "ReportList.h"
#include "ui_AmountDlg.h"
#include "ui_SellDlg.h"

using vtrix::ui::FromUtf8;

// --- CAmountDlgBase ---------------------------------------------------------------------

CAmountDlgBase::CAmountDlgBase(QWidget* parent) : CInitOnShowDialog(parent) {}

void CAmountDlgBase::Bind(QLineEdit* edit, QSlider* slider, QPushButton* maxButton,
                          QPushButton* okButton, QPushButton* cancelButton) {
  m_pEdit = edit;
  m_pSlider = slider;
  // Digits only; ten of them already go past what 32 bits hold, which the checks then refuse.
  m_pEdit->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_pEdit));
  m_pEdit->setMaxLength(10);
  // textEdited comes only from the player, never from showing the members.
  connect(m_pEdit, &QLineEdit::textEdited, this, &CAmountDlgBase::OnAmountEdited);
  connect(m_pSlider, &QSlider::valueChanged, this, &CAmountDlgBase::OnSliderMoved);
  connect(maxButton, &QPushButton::clicked, this, &CAmountDlgBase::OnMax);
  connect(okButton, &QPushButton::clicked, this, &CAmountDlgBase::accept);
  connect(cancelButton, &QPushButton::clicked, this, &CAmountDlgBase::reject);
}

void CAmountDlgBase::OnInitDialog() {
  ShowMembers();
  {
    // Blocked so that setting the range and value does not reach OnSliderMoved and recompute and
    // show the members a second time while the dialog opens.
    const QSignalBlocker block(m_pSlider);
    m_pSlider->setRange(m_nMinAmount, m_nMaxAmount);
    m_pSlider->setValue(m_nAmount);
  }
  setWindowTitle(m_strTitle);
  m_pEdit->setFocus();
  m_pEdit->selectAll();
}

// The flag makes OnSliderMoved ignore this change, since the caller already holds the amount. If
// the amount is outside the range, the slider shows the nearest bound while m_nAmount keeps the
// typed figure.
void CAmountDlgBase::SetSlider(int value) {
  m_bSettingSlider = true;
  m_pSlider->setValue(value);   // the slider holds it within its range
  m_bSettingSlider = false;
}

bool CAmountDlgBase::ReadAmount() {
  const vtrix::AmountCheck check =
      vtrix::CheckAmountText(m_pEdit->text().toStdString(), m_nMinAmount, m_nMaxAmount);
  // Any result but NotANumber takes the figure read, even one the checks refuse, so the slider
  // then follows the typed text as far as its range allows.
  if (check.kind != vtrix::AmountCheck::Kind::NotANumber) m_nAmount = check.amount;
  if (check.kind == vtrix::AmountCheck::Kind::Ok) return true;
  vtrix::ui::ShowMessage(this, FromUtf8(check.message));
  m_pEdit->setFocus();
  m_pEdit->selectAll();
  return false;
}

void CAmountDlgBase::accept() {
  // A refused amount leaves the dialog open, so Accepted only ever follows a check of kind Ok.
  if (!ReadAmount()) return;
  QDialog::accept();
}

void CAmountDlgBase::OnMax() {
  // The slider is moved first under the flag, so its valueChanged does not repeat the update done
  // below.
  SetSlider(m_nMaxAmount);
  m_nAmount = m_nMaxAmount;
  UpdateFigures();
  ShowMembers();
}

void CAmountDlgBase::OnSliderMoved(int position) {
  if (m_bSettingSlider) return;
  // Ignores positions outside the bounds, so the slider can never set an amount that OK would
  // refuse.
  if (position < m_nMinAmount || position > m_nMaxAmount) return;
  m_nAmount = position;
  UpdateFigures();
  ShowMembers();
}

void CAmountDlgBase::OnAmountEdited() {
  // Each edit is checked as OK checks it, so a refused text shows its message at once, while the
  // player is still typing.
  const bool read = ReadAmount();
  SetSlider(m_nAmount);
  AfterAmountEdited();
  // Showing the members again (CSellDlg) drops the selection made after the message: the
  // next key typed must replace the refused text, in both dialogs alike.
  if (!read) {
    m_pEdit->setFocus();
    m_pEdit->selectAll();
  }
}

// --- CAmountDlg -------------------------------------------------------------------------

CAmountDlg::CAmountDlg(QWidget* parent)
    : CAmountDlgBase(parent), m_ui(std::make_unique<Ui::CAmountDlg>()) {
  m_ui->setupUi(this);
  Bind(m_ui->amountEdit, m_ui->amountSlider, m_ui->maxButton, m_ui->okButton, m_ui->cancelButton);
}

CAmountDlg::~CAmountDlg() = default;

void CAmountDlg::SetQuestion(const vtrix::AmountQuestion& q) {
  m_strTitle = FromUtf8(q.title);
  m_strInfo = FromUtf8(q.info);
  m_strPrompt = FromUtf8(q.prompt);
  m_nMinAmount = q.minAmount;
  m_nMaxAmount = q.maxAmount;
  m_nAmount = q.initialAmount;
}

void CAmountDlg::ShowMembers() {
  m_ui->infoLabel->setText(m_strInfo);
  m_ui->promptLabel->setText(m_strPrompt);
  m_ui->amountEdit->setText(QString::number(m_nAmount));
}

// --- CSellDlg ---------------------------------------------------------------------------

CSellDlg::CSellDlg(QWidget* parent)
    : CAmountDlgBase(parent), m_ui(std::make_unique<Ui::CSellDlg>()) {
  m_ui->setupUi(this);
  // The form's own title stands until SetQuestion replaces it.
  m_strTitle = windowTitle();
  Bind(m_ui->amountEdit, m_ui->amountSlider, m_ui->maxButton, m_ui->okButton, m_ui->cancelButton);
}

CSellDlg::~CSellDlg() = default;

void CSellDlg::SetQuestion(const vtrix::AmountQuestion& q) {
  m_strTitle = FromUtf8(q.title);
  m_strInfo = FromUtf8(q.info);
  m_nMinAmount = q.minAmount;
  m_nMaxAmount = q.maxAmount;
  m_nAmount = q.initialAmount;
  m_nPrice = q.price;
  m_nAvgPrice = q.avgPrice;
  // Computed here so the payout and profit match the initial amount when the dialog first shows.
  UpdateFigures();
}

void CSellDlg::UpdateFigures() {
  // Both figures are rebuilt from the current price, average price and amount on every change.
  m_strPayout = FromUtf8(vtrix::DollarText(vtrix::SalePayout(m_nPrice, m_nAmount)));
  m_strProfit = FromUtf8(vtrix::DollarText(vtrix::SaleProfit(m_nPrice, m_nAvgPrice, m_nAmount)));
}

void CSellDlg::ShowMembers() {
  m_ui->infoLabel->setText(m_strInfo);
  m_ui->payoutValue->setText(m_strPayout);
  m_ui->profitValue->setText(m_strProfit);
  m_ui->amountEdit->setText(QString::number(m_nAmount));
}

void CSellDlg::AfterAmountEdited() {
  UpdateFigures();
  ShowMembers();
}

// --- asking -----------------------------------------------------------------------------

std::optional<int> AskAmount(QWidget* parent, const vtrix::AmountQuestion& q) {
  CAmountDlg dialog(parent);
  dialog.SetQuestion(q);
  if (vtrix::ui::ExecDialog(dialog) != QDialog::Accepted) return std::nullopt;
  // Read only after Accepted, which guarantees the amount is within the bounds.
  return dialog.m_nAmount;
}

std::optional<int> AskSaleAmount(QWidget* parent, const vtrix::AmountQuestion& q) {
  CSellDlg dialog(parent);
  dialog.SetQuestion(q);
  if (vtrix::ui::ExecDialog(dialog) != QDialog::Accepted) return std::nullopt;
  return dialog.m_nAmount;
}
