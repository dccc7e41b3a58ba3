#include "PageConfigDrugs.h"

#include <QRegularExpressionValidator>

#include "Modal.h"
#include "ui_PageConfigDrugs.h"

CPageConfigDrugs::CPageConfigDrugs(vtrix::PreferencesEdit& values, QWidget* parent)
    : CConfigPage(parent), m_ui(std::make_unique<Ui::CPageConfigDrugs>()), m_values(values) {
  m_ui->setupUi(this);
  // The minimum price takes digits only; the maximum price takes any character and is
  // checked as a number when the row is stored.
  m_ui->editMinPrice->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_ui->editMinPrice));

  for (int i = 1; i <= kNumDrugs; ++i) m_ui->listDrugs->addItem(QStringLiteral("Drug #%1").arg(i));
  m_ui->listDrugs->setCurrentRow(0);
  ShowRow(0);
  connect(m_ui->listDrugs, &QListWidget::currentRowChanged, this, &CPageConfigDrugs::OnSelchangeDrugList);
}

CPageConfigDrugs::~CPageConfigDrugs() = default;

void CPageConfigDrugs::ShowRow(int row) {
  m_nCurrentDrug = row;
  const vtrix::DrugEntries e = vtrix::EntriesOf(m_values.m_arrDrugs[row]);
  m_ui->editName->setText(QString::fromStdString(e.name));
  m_ui->editMinPrice->setText(QString::fromStdString(e.minPrice));
  m_ui->editMaxPrice->setText(QString::fromStdString(e.maxPrice));
  m_ui->checkCheap->setChecked(e.cheap);
  m_ui->checkExpensive->setChecked(e.expensive);
  m_ui->editCheapStr->setText(QString::fromStdString(e.cheapStr));
}

bool CPageConfigDrugs::StoreShownRow() {
  vtrix::DrugEntries e;
  e.cheap = m_ui->checkCheap->isChecked();
  e.expensive = m_ui->checkExpensive->isChecked();
  e.cheapStr = m_ui->editCheapStr->text().toStdString();
  e.maxPrice = m_ui->editMaxPrice->text().toStdString();
  e.minPrice = m_ui->editMinPrice->text().toStdString();
  e.name = m_ui->editName->text().toStdString();
  const auto refused = vtrix::ReadDrugEntries(e, m_values.m_arrDrugs[m_nCurrentDrug]);
  if (!refused) return true;
  vtrix::ui::ShowMessage(this, QString::fromStdString(refused->message));
  if (auto* edit = qobject_cast<QLineEdit*>(ControlOf(refused->field))) {
    edit->setFocus();
    edit->selectAll();
  }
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

QWidget* CPageConfigDrugs::ControlOf(vtrix::DrugField field) const {
  switch (field) {
    case vtrix::DrugField::Cheap: return m_ui->checkCheap;
    case vtrix::DrugField::Expensive: return m_ui->checkExpensive;
    case vtrix::DrugField::CheapStr: return m_ui->editCheapStr;
    case vtrix::DrugField::MaxPrice: return m_ui->editMaxPrice;
    case vtrix::DrugField::MinPrice: return m_ui->editMinPrice;
    case vtrix::DrugField::Name: return m_ui->editName;
  }
  return nullptr;
}

QListWidget* CPageConfigDrugs::DrugList() const { return m_ui->listDrugs; }
QLineEdit* CPageConfigDrugs::NameEdit() const { return m_ui->editName; }
QLineEdit* CPageConfigDrugs::MinPriceEdit() const { return m_ui->editMinPrice; }
QLineEdit* CPageConfigDrugs::MaxPriceEdit() const { return m_ui->editMaxPrice; }
QCheckBox* CPageConfigDrugs::CheapCheck() const { return m_ui->checkCheap; }
QCheckBox* CPageConfigDrugs::ExpensiveCheck() const { return m_ui->checkExpensive; }
QLineEdit* CPageConfigDrugs::CheapStrEdit() const { return m_ui->editCheapStr; }
