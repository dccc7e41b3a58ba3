#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QStringList>

#include "HistoryWnd.h"

#ifndef VTRIX_HISTORY_FROM_BINDIR
#define VTRIX_HISTORY_FROM_BINDIR ""
#endif
#ifndef VTRIX_HISTORY_INSTALL_DIR
#define VTRIX_HISTORY_INSTALL_DIR ""
#endif

namespace vtrix::ui {

namespace {
const char* const kModuleName = "vantorix-history";
}

CHistoryWnd* CreateHistoryWnd(QWidget* parent, QString* error) {
  // Once loaded the module stays: the window's code must outlive every window it made.
  static HistoryFactory factory = nullptr;
  if (!factory) {
    QStringList tried;
    const QString programDir = QCoreApplication::applicationDirPath();
    const QString fromBinDir = QString::fromUtf8(VTRIX_HISTORY_FROM_BINDIR);
    for (const QString& dir : {programDir,
                               fromBinDir.isEmpty() ? QString() : QDir(programDir).filePath(fromBinDir),
                               QString::fromUtf8(VTRIX_HISTORY_INSTALL_DIR)}) {
      if (dir.isEmpty()) continue;
      QLibrary library(QDir(dir).filePath(QLatin1String(kModuleName)));
      if (!library.load()) {
        tried << library.errorString();
        continue;
      }
      factory = reinterpret_cast<HistoryFactory>(library.resolve(kHistoryFactory));
      if (factory) break;
      tried << library.errorString();
    }
    if (!factory) {
      if (error) *error = tried.join(QLatin1String("; "));
      return nullptr;
    }
  }
  return factory(parent);
}

}  // namespace vtrix::ui
