#include "PageConfigCops.h"

#include <QRegularExpressionValidator>

#include "Modal.h"
#include "ui_PageConfigCops.h"

using vtrix::CopField;

CPageConfigCops::CPageConfigCops(vtrix::PreferencesEdit& values, QWidget* parent)
    : CConfigPage(parent), m_ui(std::make_unique<Ui::CPageConfigCops>()), m_values(values) {
  m_ui->setupUi(this);
  // Cop Toughness and Cop Damage sit below the group, with their entries in the column of the
  // six inside it: inset on the right by the group's frame and its layout's margin.
  QMargins below = m_ui->copLayout->contentsMargins();
  below.setRight(m_ui->groupProbabilities->contentsMargins().right() +
                 m_ui->probabilitiesLayout->contentsMargins().right());
  m_ui->copLayout->setContentsMargins(below);
  m_edits[static_cast<int>(CopField::EscapeProb)] = m_ui->editEscapeProb;
  m_edits[static_cast<int>(CopField::DeputyEscape)] = m_ui->editDeputyEscape;
  m_edits[static_cast<int>(CopField::HitProb)] = m_ui->editHitProb;
  m_edits[static_cast<int>(CopField::DeputyHit)] = m_ui->editDeputyHit;
  m_edits[static_cast<int>(CopField::DropProb)] = m_ui->editDropProb;
  m_edits[static_cast<int>(CopField::JailCard)] = m_ui->editJailCard;
  m_edits[static_cast<int>(CopField::Toughness)] = m_ui->editCopToughness;
  m_edits[static_cast<int>(CopField::Damage)] = m_ui->editCopDamage;
  for (QLineEdit* edit : m_edits)
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
  ShowValues();
}

CPageConfigCops::~CPageConfigCops() = default;

void CPageConfigCops::ShowValues() {
  const auto texts = vtrix::CopEntriesOf(m_values);
  for (int i = 0; i < vtrix::kNumCopFields; ++i) m_edits[i]->setText(QString::fromStdString(texts[i]));
}

bool CPageConfigCops::OnKillActive() {
  std::array<std::string, vtrix::kNumCopFields> texts;
  for (int i = 0; i < vtrix::kNumCopFields; ++i) texts[i] = m_edits[i]->text().toStdString();
  const auto refused = vtrix::ReadCopEntries(texts, m_values);
  if (!refused) return true;
  vtrix::ui::ShowMessage(this, QString::fromStdString(refused->message));
  QLineEdit* edit = Edit(refused->field);
  edit->setFocus();
  edit->selectAll();
  return false;
}

void CPageConfigCops::OnSetActive() { ShowValues(); }
