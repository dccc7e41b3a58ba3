#include "PlayerNameDlg.h"

#include "Sound.h"
#include "ui_PlayerNameDlg.h"

CPlayerNameDlg::CPlayerNameDlg(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::CPlayerNameDlg>()) {
  m_ui->setupUi(this);
  connect(m_ui->continueButton, &QPushButton::clicked, this, &CPlayerNameDlg::accept);
}

CPlayerNameDlg::~CPlayerNameDlg() = default;

void CPlayerNameDlg::showEvent(QShowEvent* event) {
  if (!m_bOpened) {
    m_bOpened = true;
    m_ui->nameEdit->setText(m_strName);
    m_ui->nameEdit->selectAll();
    m_ui->nameEdit->setFocus();
    m_ui->rankValue->setText(m_strRank);
    PlaySoundFile(vtrix::ui::GameSound::Clap);
  }
  QDialog::showEvent(event);
}

void CPlayerNameDlg::accept() {
  m_strName = m_ui->nameEdit->text();
  QDialog::accept();
}
