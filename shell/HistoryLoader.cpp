#include <QDir>
#include <QStringList>

#include <dlfcn.h>

#include "HistoryWnd.h"
#include "SafeFile.h"
#include "UserFolders.h"

#ifndef VTRIX_HISTORY_FROM_BINDIR
#define VTRIX_HISTORY_FROM_BINDIR ""
#endif
#ifndef VTRIX_HISTORY_INSTALL_DIR
#define VTRIX_HISTORY_INSTALL_DIR ""
#endif
#ifndef VTRIX_HISTORY_MODULE
#define VTRIX_HISTORY_MODULE "vantorix-history.so"
#endif

namespace vtrix::ui {

QStringList HistoryModuleCandidates(const QString& programFolder) {
  QStringList folders;
  // Only absolute folders: beside the program, then as installed from the program's folder,
  // then the configured install folder. Never the folder the game was started in.
  if (programFolder.startsWith(QLatin1Char('/'))) {
    folders << programFolder;
    const QString fromBinDir = QString::fromUtf8(VTRIX_HISTORY_FROM_BINDIR);
    if (!fromBinDir.isEmpty()) folders << QDir::cleanPath(programFolder + QLatin1Char('/') + fromBinDir);
  }
  const QString installed = QString::fromUtf8(VTRIX_HISTORY_INSTALL_DIR);
  if (installed.startsWith(QLatin1Char('/'))) folders << installed;
  QStringList files;
  for (const QString& folder : folders) {
    const QString file = folder + QStringLiteral("/" VTRIX_HISTORY_MODULE);
    if (!files.contains(file)) files << file;
  }
  return files;
}

CHistoryWnd* CreateHistoryWnd(QWidget* parent, QString* error) {
  // Once loaded the module stays: the window's code must outlive every window it made.
  static HistoryFactory factory = nullptr;
  if (!factory) {
    QStringList tried;
    for (const QString& file : HistoryModuleCandidates(vtrix::ProgramFolder())) {
      // By its bytes: a folder whose name is not UTF-8 is found as well.
      void* module = ::dlopen(vtrix::EncodeFileName(file).constData(), RTLD_NOW | RTLD_LOCAL);
      if (!module) {
        tried << QString::fromLocal8Bit(::dlerror());
        continue;
      }
      factory = reinterpret_cast<HistoryFactory>(::dlsym(module, kHistoryFactory));
      if (factory) break;
      tried << QString::fromLocal8Bit(::dlerror());
      ::dlclose(module);
    }
    if (!factory) {
      if (error) *error = tried.join(QLatin1String("; "));
      return nullptr;
    }
  }
  return factory(parent);
}

}  // namespace vtrix::ui
