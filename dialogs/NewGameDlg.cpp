/*
 * Asks for the starting district; OnInitDialog lists the districts and labels the second button
 * from m_bOfferExit, which the caller sets before showing.
 */
#include "NewGameDlg.h"

#include "ui_NewGameDlg.h"

CNewGameDlg::CNewGameDlg(const CVTrixDoc* doc, QWidget* parent)
    : CDistrictPickerDlg(doc, parent), m_ui(std::make_unique<Ui::CNewGameDlg>()) {
  m_ui->setupUi(this);
  BindList(m_ui->districtList);
  connect(m_ui->newGameButton, &QPushButton::clicked, this, &CNewGameDlg::accept);
  connect(m_ui->cancelButton, &QPushButton::clicked, this, &CNewGameDlg::reject);
}

CNewGameDlg::~CNewGameDlg() = default;

void CNewGameDlg::OnInitDialog() {
  ListDistricts(-1);
  m_ui->cancelButton->setText(m_bOfferExit ? tr("E&xit") : tr("&Cancel"));
}

void CNewGameDlg::accept() {
  // Without a row there is no district to start in: the dialog stays open.
  const int row = m_pList->currentRow();
  if (row < 0) return;
  // The row index is taken as the district number, which holds only while rows are listed in
  // number order with none left out.
  m_nDistrict = row;
  QDialog::accept();
}
