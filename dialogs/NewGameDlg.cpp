#include "NewGameDlg.h"

#include "VTrixDoc.h"
#include "ui_NewGameDlg.h"

CNewGameDlg::CNewGameDlg(const CVTrixDoc* doc, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::CNewGameDlg>()), m_pDoc(doc) {
  m_ui->setupUi(this);
  connect(m_ui->newGameButton, &QPushButton::clicked, this, &CNewGameDlg::accept);
  connect(m_ui->cancelButton, &QPushButton::clicked, this, &CNewGameDlg::reject);
  connect(m_ui->districtList, &QListWidget::itemActivated, this, &CNewGameDlg::accept);
}

CNewGameDlg::~CNewGameDlg() = default;

void CNewGameDlg::showEvent(QShowEvent* event) {
  if (!m_bOpened) {
    m_bOpened = true;
    OnInitDialog();
  }
  QDialog::showEvent(event);
}

void CNewGameDlg::OnInitDialog() {
  if (m_pDoc) {
    for (const District& district : m_pDoc->m_arrDistricts) {
      m_ui->districtList->addItem(QString::fromStdString(district.Name));
    }
    m_ui->districtList->setCurrentRow(0);
  }
  m_ui->cancelButton->setText(m_bOfferExit ? tr("E&xit") : tr("&Cancel"));
  m_ui->districtList->setFocus();
}

void CNewGameDlg::accept() {
  // Without a row there is no district to start in: the dialog stays open.
  const int row = m_ui->districtList->currentRow();
  if (row < 0) return;
  m_nDistrict = row;
  QDialog::accept();
}
