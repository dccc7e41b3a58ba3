#include "PageConfigGame.h"

#include "ui_PageConfigGame.h"

CPageConfigGame::CPageConfigGame(vtrix::PreferencesEdit& values, QWidget* parent)
    : CConfigPage(parent), m_ui(std::make_unique<Ui::CPageConfigGame>()), m_values(values) {
  m_ui->setupUi(this);
  m_controls = vtrix::ui::FindPageControls<vtrix::kNumGameFields>(*this, vtrix::PageReadOrder(vtrix::OptionsPage::Game),
                                                                   [](const auto*) { return true; });
  OnSetActive();
}

CPageConfigGame::~CPageConfigGame() = default;

bool CPageConfigGame::OnKillActive() {
  const auto refused = vtrix::ReadGameEntries(vtrix::ui::TextsOf(m_controls), m_values);
  if (!refused) return true;
  vtrix::ui::ReportRefusal(this, m_controls[static_cast<std::size_t>(refused->field)], refused->message);
  return false;
}

void CPageConfigGame::OnSetActive() { vtrix::ui::ShowTexts(m_controls, vtrix::GameEntriesOf(m_values)); }

QCheckBox* CPageConfigGame::ShowMessagesCheck() const { return m_ui->checkShowMessages; }
QCheckBox* CPageConfigGame::MaxDragDropCheck() const { return m_ui->checkMaxDragDrop; }
QLineEdit* CPageConfigGame::LoanMultiplierEdit() const { return m_ui->editLoanMultiplier; }
QLineEdit* CPageConfigGame::MinLoanAmountEdit() const { return m_ui->editMinLoanAmount; }
