/*
 * Edits the Game page's number preferences. The constructor binds its two check boxes and two
 * digit-only edits to their rows and shows the working copy. OnKillActive reads them back through
 * ReadNumberEntries and reports the first refused entry.
 */
#include "PageConfigGame.h"

#include "ui_PageConfigGame.h"

CPageConfigGame::CPageConfigGame(vtrix::PreferencesEdit& values, QWidget* parent)
    : CConfigPage(parent), m_ui(std::make_unique<Ui::CPageConfigGame>()), m_values(values) {
  m_ui->setupUi(this);
  m_controls = vtrix::ui::BindControls(*this, vtrix::ui::kGameControls, &vtrix::FindNumberPreference);
  // The controls are filled here, so the page shows the working copy even before the sheet
  // activates it.
  OnSetActive();
}

CPageConfigGame::~CPageConfigGame() = default;

bool CPageConfigGame::OnKillActive() {
  return vtrix::ui::ReportRefusal(this, m_controls, vtrix::ReadNumberEntries(vtrix::ui::EntriesOf(m_controls), m_values));
}

void CPageConfigGame::OnSetActive() {
  for (const auto& c : m_controls) vtrix::ui::ShowNumber(c.widget, m_values.Value(*c.row));
}

QCheckBox* CPageConfigGame::ShowMessagesCheck() const { return m_ui->checkShowMessages; }
QCheckBox* CPageConfigGame::MaxDragDropCheck() const { return m_ui->checkMaxDragDrop; }
QLineEdit* CPageConfigGame::LoanMultiplierEdit() const { return m_ui->editLoanMultiplier; }
QLineEdit* CPageConfigGame::MinLoanAmountEdit() const { return m_ui->editMinLoanAmount; }
