/*
 * Edits the drug table one row at a time. BindControls ties the six controls to their drug
 * preferences, ShowRow copies a row into them, and StoreShownRow reads them back through
 * ReadDrugEntries and reports a refused entry. m_nCurrentDrug names the row the controls show. A
 * list selection stores that row before showing the new one, and leaving the page stores it too.
 */
#include "PageConfigDrugs.h"

#include "ui_PageConfigDrugs.h"

CPageConfigDrugs::CPageConfigDrugs(vtrix::PreferencesEdit& values, QWidget* parent)
    : CConfigPage(parent), m_ui(std::make_unique<Ui::CPageConfigDrugs>()), m_values(values) {
  m_ui->setupUi(this);
  m_controls = vtrix::ui::BindControls(*this, vtrix::ui::kDrugControls, &vtrix::FindDrugPreference);

  // The list has kNumDrugs items, so a list row is also the index into m_arrDrugs.
  for (int i = 1; i <= kNumDrugs; ++i) m_ui->listDrugs->addItem(tr("Drug #%1").arg(i));
  // The signal is connected only afterwards, so this selection stores nothing from the still empty
  // controls; ShowRow fills them instead.
  m_ui->listDrugs->setCurrentRow(0);
  ShowRow(0);
  connect(m_ui->listDrugs, &QListWidget::currentRowChanged, this, &CPageConfigDrugs::OnSelchangeDrugList);
}

CPageConfigDrugs::~CPageConfigDrugs() = default;

void CPageConfigDrugs::ShowRow(int row) {
  m_nCurrentDrug = row;
  const DrugType& shown = m_values.m_arrDrugs[row];
  for (const auto& c : m_controls) {
    // A row with a number member reads an int through the pointer to member; otherwise the text
    // member is shown, and only in an edit box.
    if (c.row->number) vtrix::ui::ShowNumber(c.widget, shown.*c.row->number);
    else if (auto* edit = qobject_cast<QLineEdit*>(c.widget)) {
      edit->setText(QString::fromStdString(shown.*c.row->text));
      edit->setCursorPosition(0);   // a text longer than its box shows its beginning
    }
  }
}

bool CPageConfigDrugs::StoreShownRow() {
  return vtrix::ui::ReportRefusal(
      this, m_controls, vtrix::ReadDrugEntries(vtrix::ui::EntriesOf(m_controls), m_values.m_arrDrugs[m_nCurrentDrug]));
}

void CPageConfigDrugs::OnSelchangeDrugList(int row) {
  // currentRowChanged sends -1 when the list has no current item; nothing is stored or shown then.
  if (row < 0 || row >= kNumDrugs) return;
  // A refused price is reported, but the switch goes on: the entries read before it are
  // kept in the row left, the others keep that row's earlier values.
  StoreShownRow();
  ShowRow(row);
}

bool CPageConfigDrugs::OnKillActive() { return StoreShownRow(); }

void CPageConfigDrugs::OnSetActive() { ShowRow(m_nCurrentDrug); }

QListWidget* CPageConfigDrugs::DrugList() const { return m_ui->listDrugs; }
QLineEdit* CPageConfigDrugs::NameEdit() const { return m_ui->editName; }
QLineEdit* CPageConfigDrugs::MinPriceEdit() const { return m_ui->editMinPrice; }
QLineEdit* CPageConfigDrugs::MaxPriceEdit() const { return m_ui->editMaxPrice; }
QCheckBox* CPageConfigDrugs::CheapCheck() const { return m_ui->checkCheap; }
QCheckBox* CPageConfigDrugs::ExpensiveCheck() const { return m_ui->checkExpensive; }
QLineEdit* CPageConfigDrugs::CheapStrEdit() const { return m_ui->editCheapStr; }
