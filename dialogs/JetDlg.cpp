/*
 * Lets the player pick the district to fly to from the list that CDistrictPickerDlg binds.
 * OnInitDialog shows the caller's heading and passes the current location, or -1 without a
 * document, to ListDistricts. accept turns the chosen row's text back into a district number
 * before closing.
 */
#include "JetDlg.h"

#include "ShownNames.h"
#include "VTrixDoc.h"
#include "ui_JetDlg.h"

CJetDlg::CJetDlg(const CVTrixDoc* doc, QWidget* parent)
    : CDistrictPickerDlg(doc, parent), m_ui(std::make_unique<Ui::CJetDlg>()) {
  m_ui->setupUi(this);
  BindList(m_ui->districtList);
  connect(m_ui->okButton, &QPushButton::clicked, this, &CJetDlg::accept);
  connect(m_ui->cancelButton, &QPushButton::clicked, this, &CJetDlg::reject);
}

CJetDlg::~CJetDlg() = default;

void CJetDlg::OnInitDialog() {
  m_ui->currentLabel->setText(m_strCurrent);
  ListDistricts(m_pDoc ? m_pDoc->m_nLocation : -1);
}

void CJetDlg::accept() {
  // OK leaves the dialog open when there is no document, no selected row, or no district whose
  // shown name matches the row.
  if (!m_pDoc) return;
  const QListWidgetItem* row = m_pList->currentItem();
  if (!row) return;
  // The row names its district; the first district of that name is the destination.
  const std::string chosen = row->text().toStdString();
  for (int d = 0; d < kNumDistricts; ++d) {
    if (vtrix::ShownDistrictName(*m_pDoc, d) == chosen) {
      m_nDestination = d;
      QDialog::accept();
      return;
    }
  }
}
