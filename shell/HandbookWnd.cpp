#include "HandbookWnd.h"

#include <QFile>
#include <QKeySequence>
#include <QLocale>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "WindowFit.h"

namespace vtrix::ui {

QString HandbookFor(const QStringList& languages) {
  for (QString lang : languages) {
    lang.replace(QLatin1Char('-'), QLatin1Char('_'));
    // "pt_BR" first, then "pt"; a script or region beyond that ("zh_Hant_TW") is tried whole.
    for (const QString& name : {lang, lang.section(QLatin1Char('_'), 0, 0)}) {
      if (name.isEmpty()) continue;
      const QString path = QStringLiteral(":/handbook/%1/handbook.html").arg(name);
      if (QFile::exists(path)) return path;
    }
    // English is the handbook's own language: a player who prefers it gets it, even where a
    // later language in the list has a translation.
    if (lang.section(QLatin1Char('_'), 0, 0) == QLatin1String("en")) break;
  }
  return QStringLiteral(":/handbook/handbook.html");
}

HandbookWnd::HandbookWnd(QWidget* owner) : QWidget(owner, Qt::Window) {
  setObjectName(QStringLiteral("handbookWnd"));
  setWindowTitle(tr("Vantorix Handbook"));
  setAttribute(Qt::WA_DeleteOnClose, false);

  m_browser = new QTextBrowser(this);
  m_browser->setObjectName(QStringLiteral("handbookText"));
  m_browser->setOpenExternalLinks(false);   // the handbook links only within itself
  m_browser->setSource(QUrl(QStringLiteral("qrc") + HandbookFor(QLocale().uiLanguages())));

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_browser);

  auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(close, &QShortcut::activated, this, &QWidget::close);

  const QFontMetrics metrics(m_browser->font());
  resize(metrics.averageCharWidth() * 80, metrics.lineSpacing() * 40);
}

void HandbookWnd::ShowHandbook() {
  if (!isVisible()) {
    m_browser->home();
    KeepOnScreen(*this);
    KeepClearOf(*this, parentWidget() ? parentWidget()->window() : nullptr);
  }
  show();
  raise();
  activateWindow();
}

}  // namespace vtrix::ui
