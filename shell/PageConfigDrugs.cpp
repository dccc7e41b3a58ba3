#include "PageConfigDrugs.h"

#include <vector>

#include "ui_PageConfigDrugs.h"

CPageConfigDrugs::CPageConfigDrugs(vtrix::PreferencesEdit& values, QWidget* parent)
    : CConfigPage(parent), m_ui(std::make_unique<Ui::CPageConfigDrugs>()), m_values(values) {
  m_ui->setupUi(this);
  // The minimum price takes digits only; the maximum price takes any character and is
  // checked as a number when the row is stored.
  std::vector<const vtrix::DrugPreference*> rows;
  for (const vtrix::DrugPreference& row : vtrix::kDrugPreferences) rows.push_back(&row);
  m_controls = vtrix::ui::FindPageControls<vtrix::kNumDrugFields>(
      *this, rows, [](const vtrix::DrugPreference* row) { return row->digitsOnly; });

  for (int i = 1; i <= kNumDrugs; ++i) m_ui->listDrugs->addItem(QStringLiteral("Drug #%1").arg(i));
  m_ui->listDrugs->setCurrentRow(0);
  ShowRow(0);
  connect(m_ui->listDrugs, &QListWidget::currentRowChanged, this, &CPageConfigDrugs::OnSelchangeDrugList);
}

CPageConfigDrugs::~CPageConfigDrugs() = default;

void CPageConfigDrugs::ShowRow(int row) {
  m_nCurrentDrug = row;
  vtrix::ui::ShowTexts(m_controls, vtrix::DrugEntriesOf(m_values.m_arrDrugs[row]));
}

bool CPageConfigDrugs::StoreShownRow() {
  const auto refused = vtrix::ReadDrugEntries(vtrix::ui::TextsOf(m_controls), m_values.m_arrDrugs[m_nCurrentDrug]);
  if (!refused) return true;
  vtrix::ui::ReportRefusal(this, m_controls[static_cast<std::size_t>(refused->field)], refused->message);
  return false;
}

void CPageConfigDrugs::OnSelchangeDrugList(int row) {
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
