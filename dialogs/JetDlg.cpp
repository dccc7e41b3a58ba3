#include "JetDlg.h"

#include "VTrixDoc.h"
#include "ui_JetDlg.h"

CJetDlg::CJetDlg(const CVTrixDoc* doc, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::CJetDlg>()), m_pDoc(doc) {
  m_ui->setupUi(this);
  connect(m_ui->okButton, &QPushButton::clicked, this, &CJetDlg::accept);
  connect(m_ui->cancelButton, &QPushButton::clicked, this, &CJetDlg::reject);
  connect(m_ui->districtList, &QListWidget::itemActivated, this, &CJetDlg::accept);
}

CJetDlg::~CJetDlg() = default;

void CJetDlg::showEvent(QShowEvent* event) {
  if (!m_bOpened) {
    m_bOpened = true;
    OnInitDialog();
  }
  QDialog::showEvent(event);
}

void CJetDlg::OnInitDialog() {
  m_ui->currentLabel->setText(m_strCurrent);
  if (!m_pDoc) return;
  for (int d = 0; d < kNumDistricts; ++d) {
    if (d == m_pDoc->m_nLocation) continue;
    m_ui->districtList->addItem(QString::fromStdString(m_pDoc->m_arrDistricts[d].Name));
  }
  m_ui->districtList->setCurrentRow(0);
  m_ui->districtList->setFocus();
}

void CJetDlg::accept() {
  if (!m_pDoc) return;
  const QListWidgetItem* row = m_ui->districtList->currentItem();
  if (!row) return;
  // The row names its district; the first district of that name is the destination.
  const std::string chosen = row->text().toStdString();
  for (int d = 0; d < kNumDistricts; ++d) {
    if (m_pDoc->m_arrDistricts[d].Name == chosen) {
      m_nDestination = d;
      QDialog::accept();
      return;
    }
  }
}
