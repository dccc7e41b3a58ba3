/*
 * Shows the player's preferences as a modal sheet of three tabbed pages, all working on one copy
 * of the values. Before a tab change or OK takes effect, the page being left is asked, through
 * OnKillActive, whether it may be left; if it refuses, the sheet stays on it. RunOptionsSheet
 * fills the copy from the document and runs the sheet through ExecDialog. Only on OK does it write
 * the copy back and show the note about stored settings.
 */
#include "OptionsSheet.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include "Modal.h"
#include "PageConfigCops.h"
#include "PageConfigDrugs.h"
#include "PageConfigGame.h"
#include "SettingsStored.h"
#include "SharedTexts.h"
#include "Translate.h"
#include "VTrixDoc.h"

COptionsSheet::COptionsSheet(const vtrix::PreferencesEdit& values, QWidget* parent)
    : QDialog(parent), m_values(values) {
  setObjectName(QStringLiteral("OptionsSheet"));
  m_tabs = new QTabWidget(this);
  // The pages are made without a parent; addTab reparents each one to the tab widget, which then
  // owns it.
  m_pDrugs = new CPageConfigDrugs(m_values);
  m_pCops = new CPageConfigCops(m_values);
  m_pGame = new CPageConfigGame(m_values);
  for (CConfigPage* page : {static_cast<CConfigPage*>(m_pDrugs), static_cast<CConfigPage*>(m_pCops),
                            static_cast<CConfigPage*>(m_pGame)})
    m_tabs->addTab(page, page->windowTitle());
  connect(m_tabs, &QTabWidget::currentChanged, this, &COptionsSheet::OnTabChanged);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  m_pOk = buttons->button(QDialogButtonBox::Ok);
  m_pCancel = buttons->button(QDialogButtonBox::Cancel);
  connect(buttons, &QDialogButtonBox::accepted, this, &COptionsSheet::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &COptionsSheet::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_tabs);
  layout->addWidget(buttons);
  // The pages hold what they hold: no larger size would show more.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

COptionsSheet::~COptionsSheet() = default;

CConfigPage* COptionsSheet::Page(int index) const {
  return static_cast<CConfigPage*>(m_tabs->widget(index));
}

void COptionsSheet::OnTabChanged(int index) {
  // An index below zero comes only from a tab widget with no tabs left.
  if (index == m_nActive || index < 0) return;
  // The page being left decides whether it may be left, while it is still the one shown.
  {
    // By now the tab widget has already switched. Putting it back with its signals blocked keeps
    // this method from running again. Going from tab 0 to tab 2, page 0 is shown again while it is
    // asked; if it refuses, the sheet stays on tab 0.
    const QSignalBlocker block(m_tabs);
    m_tabs->setCurrentIndex(m_nActive);
  }
  if (!Page(m_nActive)->OnKillActive()) return;
  {
    const QSignalBlocker block(m_tabs);
    m_tabs->setCurrentIndex(index);
  }
  m_nActive = index;
  Page(index)->OnSetActive();
}

void COptionsSheet::accept() {
  // Pages left earlier have already given their entries; one never shown keeps the values
  // it received.
  if (!Page(m_nActive)->OnKillActive()) return;
  QDialog::accept();
}

bool RunOptionsSheet(QWidget* parent, CVTrixDoc& doc) {
  COptionsSheet sheet(vtrix::PreferencesEdit::FromDocument(doc), parent);
  // The document is left untouched unless the sheet is accepted.
  if (vtrix::ui::ExecDialog(sheet) != QDialog::Accepted) return false;
  sheet.Values().Apply(doc);
  vtrix::ui::ConfirmSettingsStored(doc.GetProfile(), parent,
                                   QString::fromStdString(vtrix::Tr(vtrix::kOptionsHoldUntilQuitText)));
  return true;
}
