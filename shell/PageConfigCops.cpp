#include "PageConfigCops.h"

#include "ui_PageConfigCops.h"

CPageConfigCops::CPageConfigCops(vtrix::PreferencesEdit& values, QWidget* parent)
    : CConfigPage(parent), m_ui(std::make_unique<Ui::CPageConfigCops>()), m_values(values) {
  m_ui->setupUi(this);
  // Cop Toughness and Cop Damage sit below the group, with their entries in the column of the
  // six inside it: inset on the right by the group's frame and its layout's margin.
  QMargins below = m_ui->copLayout->contentsMargins();
  below.setRight(m_ui->groupProbabilities->contentsMargins().right() +
                 m_ui->probabilitiesLayout->contentsMargins().right());
  m_ui->copLayout->setContentsMargins(below);
  m_controls = vtrix::ui::FindPageControls<vtrix::kNumCopFields>(*this, vtrix::PageReadOrder(vtrix::OptionsPage::Cops),
                                                                  [](const auto*) { return true; });
  OnSetActive();
}

CPageConfigCops::~CPageConfigCops() = default;

QLineEdit* CPageConfigCops::Edit(vtrix::CopField field) const {
  return qobject_cast<QLineEdit*>(m_controls[static_cast<std::size_t>(field)]);
}

bool CPageConfigCops::OnKillActive() {
  const auto refused = vtrix::ReadCopEntries(vtrix::ui::TextsOf(m_controls), m_values);
  if (!refused) return true;
  vtrix::ui::ReportRefusal(this, m_controls[static_cast<std::size_t>(refused->field)], refused->message);
  return false;
}

void CPageConfigCops::OnSetActive() { vtrix::ui::ShowTexts(m_controls, vtrix::CopEntriesOf(m_values)); }
