/*
 * Offers the caller's m_strName preselected, so typing replaces it, beside m_strRank; both must be
 * set before showing.
 */
#include "PlayerNameDlg.h"

#include "ui_PlayerNameDlg.h"

CPlayerNameDlg::CPlayerNameDlg(QWidget* parent)
    : CInitOnShowDialog(parent), m_ui(std::make_unique<Ui::CPlayerNameDlg>()) {
  m_ui->setupUi(this);
  connect(m_ui->continueButton, &QPushButton::clicked, this, &CPlayerNameDlg::accept);
}

CPlayerNameDlg::~CPlayerNameDlg() = default;

void CPlayerNameDlg::OnInitDialog() {
  m_ui->nameEdit->setText(m_strName);
  m_ui->nameEdit->selectAll();
  m_ui->nameEdit->setFocus();
  m_ui->rankValue->setText(m_strRank);
}

void CPlayerNameDlg::accept() {
  // Read back on Continue only; closing any other way leaves m_strName as offered.
  m_strName = m_ui->nameEdit->text();
  QDialog::accept();
}
