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
  m_controls = vtrix::ui::BindControls(*this, vtrix::ui::kCopsControls, &vtrix::FindNumberPreference);
  OnSetActive();
}

CPageConfigCops::~CPageConfigCops() = default;

QLineEdit* CPageConfigCops::Edit(std::string_view entry) const {
  return qobject_cast<QLineEdit*>(vtrix::ui::ControlOf(m_controls, entry));
}

bool CPageConfigCops::OnKillActive() {
  return vtrix::ui::ReportRefusal(this, m_controls, vtrix::ReadNumberEntries(vtrix::ui::EntriesOf(m_controls), m_values));
}

void CPageConfigCops::OnSetActive() {
  for (const auto& c : m_controls) vtrix::ui::ShowNumber(c.widget, m_values.Value(*c.row));
}
