#include "PageConfigGame.h"

#include <QRegularExpressionValidator>

#include "Modal.h"
#include "ui_PageConfigGame.h"

CPageConfigGame::CPageConfigGame(vtrix::PreferencesEdit& values, QWidget* parent)
    : CConfigPage(parent), m_ui(std::make_unique<Ui::CPageConfigGame>()), m_values(values) {
  m_ui->setupUi(this);
  for (QLineEdit* edit : {m_ui->editLoanMultiplier, m_ui->editMinLoanAmount})
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
  ShowValues();
}

CPageConfigGame::~CPageConfigGame() = default;

void CPageConfigGame::ShowValues() {
  const vtrix::GameEntries e = vtrix::GameEntriesOf(m_values);
  m_ui->checkShowMessages->setChecked(e.showMessages);
  m_ui->checkMaxDragDrop->setChecked(e.maxDragDrop);
  m_ui->editLoanMultiplier->setText(QString::fromStdString(e.loanMultiplier));
  m_ui->editMinLoanAmount->setText(QString::fromStdString(e.minLoanAmount));
}

bool CPageConfigGame::OnKillActive() {
  vtrix::GameEntries e;
  e.showMessages = m_ui->checkShowMessages->isChecked();
  e.maxDragDrop = m_ui->checkMaxDragDrop->isChecked();
  e.loanMultiplier = m_ui->editLoanMultiplier->text().toStdString();
  e.minLoanAmount = m_ui->editMinLoanAmount->text().toStdString();
  const auto refused = vtrix::ReadGameEntries(e, m_values);
  if (!refused) return true;
  vtrix::ui::ShowMessage(this, QString::fromStdString(refused->message));
  QLineEdit* edit = refused->field == vtrix::GameField::LoanMultiplier ? m_ui->editLoanMultiplier
                                                                      : m_ui->editMinLoanAmount;
  edit->setFocus();
  edit->selectAll();
  return false;
}

void CPageConfigGame::OnSetActive() { ShowValues(); }

QCheckBox* CPageConfigGame::ShowMessagesCheck() const { return m_ui->checkShowMessages; }
QCheckBox* CPageConfigGame::MaxDragDropCheck() const { return m_ui->checkMaxDragDrop; }
QLineEdit* CPageConfigGame::LoanMultiplierEdit() const { return m_ui->editLoanMultiplier; }
QLineEdit* CPageConfigGame::MinLoanAmountEdit() const { return m_ui->editMinLoanAmount; }
