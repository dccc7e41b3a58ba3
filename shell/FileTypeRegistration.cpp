#include "FileTypeRegistration.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <sys/stat.h>

#include "Pictures.h"
#include "SafeFile.h"

namespace vtrix {

namespace {

// The MIME type registered for the user is the very file installed into the system's MIME
// database, bundled with the program's resources. Empty when the bundle lacks it.
QByteArray MimeXml() {
  vtrix::ui::RegisterPictures();   // makes the whole resource bundle available
  QFile file(QStringLiteral(":/desktop/org.norvessa.Vantorix.mime.xml"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

// Writes content to path unless a regular file with exactly that content is there already;
// false when it cannot be written. Whatever else stands at the path (a link to the player's own
// file, a dangling link, a FIFO, a device) is replaced by a new regular file, never written
// through or read; a write that fails (a full disk at start) leaves the earlier entry as it was.
bool WriteIfDifferent(const QString& path, const QByteArray& content, bool& changed) {
  struct stat st {};
  if (::lstat(vtrix::EncodeFileName(path).constData(), &st) == 0 && S_ISREG(st.st_mode)) {
    QByteArray existing;
    // Twice the size is plenty to tell a different file; a larger one is simply replaced.
    if (vtrix::ReadRegularFile(path, 2 * content.size() + 1024, &existing) &&
        existing == content)
      return true;
  }
  if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
  if (!vtrix::ReplaceFile(path, content)) return false;
  changed = true;
  return true;
}

void RunDetached(const QString& tool, const QStringList& args) {
  const QString program = QStandardPaths::findExecutable(tool);
  if (!program.isEmpty()) QProcess::startDetached(program, args);
}

}  // namespace

QString UserDataHome() {
  const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
  if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg)) return QDir::cleanPath(xdg);
  return QDir::homePath() + QStringLiteral("/.local/share");
}

QString DesktopExecLine(const QString& programPath) {
  if (programPath.isEmpty()) return {};
  for (const QChar c : programPath)
    if (c.category() == QChar::Other_Control) return {};
  // Inside double quotes a desktop entry escapes ", `, $ and \ with a backslash; a literal
  // percent sign is doubled so that it is not read as a field code. The value as a whole is
  // then a desktop-entry string, in which every backslash is doubled once more.
  QString quoted;
  for (const QChar c : programPath) {
    if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') quoted += u'\\';
    if (c == u'%') quoted += u'%';
    quoted += c;
  }
  quoted.replace(u'\\', QStringLiteral("\\\\"));
  // The file is handed over as its own argument: a field code may not stand inside quotes,
  // and the launcher quotes the path it substitutes.
  //
  // A launcher checks that the program exists before it offers the entry, and it looks for the
  // first argument as written, "%%" and all, so a folder with a percent sign in its name would
  // leave the game with no entry at all. Then `env` starts the program: it is found on every
  // system, and the path reaches it as an argument, where "%%" is read as "%". (env would take
  // a path with "=" in it for a variable, so such a path keeps the plain form.)
  if (programPath.contains(u'%') && !programPath.contains(u'='))
    return QStringLiteral("env \"%1\" %f").arg(quoted);
  return QStringLiteral("\"%1\" %f").arg(quoted);
}

FileTypeRegistration RegisterFileTypes(const QString& programPath, const QString& dataHome,
                                       bool refreshCaches) {
  FileTypeRegistration result;
  result.dataHome = dataHome;
  const QString id = QString::fromLatin1(kAppId);

  const QString mimeDir = dataHome + QStringLiteral("/mime");
  const QByteArray mimeXml = MimeXml();
  result.mimeWritten = !mimeXml.isEmpty() &&
                       WriteIfDifferent(mimeDir + QStringLiteral("/packages/") + id + QStringLiteral(".xml"),
                                        mimeXml, result.changed);

  const QString exec = DesktopExecLine(programPath);
  const QString appsDir = dataHome + QStringLiteral("/applications");
  if (!exec.isEmpty()) {
    const QString entry = QStringLiteral(
                              "[Desktop Entry]\n"
                              "Type=Application\n"
                              "Name=Vantorix\n"
                              "GenericName=Street-trading game\n"
                              "Comment=Thirty days, eight districts, one loan shark: trade your way to a fortune\n"
                              "Exec=%1\n"
                              "Icon=%2\n"
                              "Terminal=false\n"
                              "Categories=Game;StrategyGame;\n"
                              "MimeType=%3;\n")
                              .arg(exec, id, QString::fromLatin1(kSavedGameMimeType));
    result.desktopWritten = WriteIfDifferent(appsDir + QLatin1Char('/') + id + QStringLiteral(".desktop"),
                                             entry.toUtf8(), result.changed);
  }

  const bool mimeCacheMissing = !QFile::exists(mimeDir + QStringLiteral("/mime.cache"));
  if (refreshCaches && (result.changed || (result.mimeWritten && mimeCacheMissing))) {
    if (result.mimeWritten) RunDetached(QStringLiteral("update-mime-database"), {mimeDir});
    if (result.desktopWritten) RunDetached(QStringLiteral("update-desktop-database"), {appsDir});
  }
  return result;
}

}  // namespace vtrix
