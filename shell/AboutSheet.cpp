/*
 * Builds a fixed-size dialog of three tabbed pages with one OK button that accepts it;
 * RunAboutSheet creates it on the stack and runs it through ExecDialog, so it is destroyed once
 * that returns.
 */
#include "AboutSheet.h"

#include <QDialogButtonBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "Modal.h"
#include "PageAbout.h"

CAboutSheet::CAboutSheet(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("AboutSheet"));
  m_tabs = new QTabWidget(this);
  // Each page's window title is read here as its tab's label, so a page must set its title in its
  // constructor; addTab reparents the page, and the tab widget then owns it.
  for (QWidget* page : {static_cast<QWidget*>(new CPageAboutGeneral), static_cast<QWidget*>(new CPageAboutSource),
                        static_cast<QWidget*>(new CPageAboutGraphics)})
    m_tabs->addTab(page, page->windowTitle());

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &CAboutSheet::accept);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_tabs);
  layout->addWidget(buttons);
  // The pages hold what they hold: no larger size would show more.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void RunAboutSheet(QWidget* parent) {
  CAboutSheet sheet(parent);
  vtrix::ui::ExecDialog(sheet);
}
