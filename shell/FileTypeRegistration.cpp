#include "FileTypeRegistration.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Pictures.h"
#include "SafeFile.h"

namespace vtrix {

namespace {

// A desktop entry or MIME file read to tell whether it is the game's: larger ones are not.
constexpr qint64 kMaxEntryBytes = 64 * 1024;

// The MIME type registered for the user is the very file installed into the system's MIME
// database, bundled with the program's resources. Empty when the bundle lacks it.
QByteArray MimeXml() {
  vtrix::ui::RegisterPictures();   // makes the whole resource bundle available
  QFile file(QStringLiteral(":/desktop/org.norvessa.Vantorix.mime.xml"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

// The entry's lines above the mark: the text that earlier versions wrote whole.
QByteArray EntryText(const QString& exec) {
  return QStringLiteral(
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
      .arg(exec, QString::fromLatin1(kAppId), QString::fromLatin1(kSavedGameMimeType))
      .toUtf8();
}

QByteArray Digest(const QByteArray& text) {
  return QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex();
}

QByteArray MarkedEntry(const QString& exec) {
  const QByteArray text = EntryText(exec);
  return text + kRegistrationKey + '=' + Digest(text) + '\n';
}

// The raw value of a key of the [Desktop Entry] group, or null when it is not there.
QByteArray EntryValue(const QByteArray& entry, const QByteArray& key) {
  bool inGroup = false;
  for (const QByteArray& line : entry.split('\n')) {
    if (line.startsWith('[')) {
      inGroup = line.trimmed() == "[Desktop Entry]";
      continue;
    }
    if (!inGroup) continue;
    const qsizetype equals = line.indexOf('=');
    if (equals > 0 && line.left(equals).trimmed() == key) return line.mid(equals + 1).trimmed();
  }
  return {};
}

enum class Occupant { Nothing, Ours, Players, NotAnEntry };

// What stands where the user's entry goes: nothing, an entry the game wrote and nobody changed
// since (a marked one, or one of the unmarked text earlier versions wrote), an entry of the
// player's, or something that is not a desktop entry at all (a link, a FIFO), which is replaced.
Occupant EntryAt(const QString& path, QString* program) {
  struct stat st {};
  if (::lstat(EncodeFileName(path).constData(), &st) != 0) return Occupant::Nothing;
  if (!S_ISREG(st.st_mode)) return Occupant::NotAnEntry;
  QByteArray entry;
  if (!ReadRegularFile(path, kMaxEntryBytes, &entry)) return Occupant::Players;
  const QByteArray exec = EntryValue(entry, "Exec");
  const QString execValue = QString::fromUtf8(exec);
  if (exec.isNull()) return Occupant::Players;
  // Marked: the digest of the text above the mark, as written. Unmarked: word for word what
  // an earlier version wrote for its program.
  const QByteArray mark = QByteArray(kRegistrationKey) + '=';
  const qsizetype at = entry.lastIndexOf('\n' + mark);
  const bool ours = at >= 0 ? entry.mid(at + 1) == mark + Digest(entry.left(at + 1)) + '\n'
                            : entry == EntryText(execValue);
  if (!ours) return Occupant::Players;
  if (program) *program = ExecProgram(execValue);
  return Occupant::Ours;
}

// The value of a desktop-entry string: \s, \n, \t, \r and \\ undone.
QString UnescapeString(const QString& value) {
  QString out;
  for (qsizetype i = 0; i < value.size(); ++i) {
    if (value[i] != u'\\' || i + 1 == value.size()) {
      out += value[i];
      continue;
    }
    const QChar next = value[++i];
    out += next == u's' ? QChar(u' ') : next == u'n' ? QChar(u'\n') : next == u't' ? QChar(u'\t')
         : next == u'r' ? QChar(u'\r') : next;
  }
  return out;
}

// An Exec line's arguments: split at blanks, a quoted argument with its backslash escapes.
QStringList SplitExec(const QString& exec) {
  QStringList args;
  QString current;
  bool quoted = false, any = false;
  for (qsizetype i = 0; i < exec.size(); ++i) {
    const QChar c = exec[i];
    if (quoted) {
      if (c == u'\\' && i + 1 < exec.size()) current += exec[++i];
      else if (c == u'"') quoted = false;
      else current += c;
    } else if (c == u'"') {
      quoted = any = true;
    } else if (c == u' ' || c == u'\t') {
      if (any) args << current;
      current.clear();
      any = false;
    } else {
      current += c;
      any = true;
    }
  }
  if (any) args << current;
  return args;
}

bool SameFile(const QString& a, const QString& b) {
  struct stat sa {}, sb {};
  return ::stat(EncodeFileName(a).constData(), &sa) == 0 &&
         ::stat(EncodeFileName(b).constData(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

// A system-wide entry with the game's id that starts programPath.
bool SystemEntryStarts(const QStringList& systemFolders, const QString& programPath) {
  for (const QString& folder : systemFolders) {
    const QString path = folder + QStringLiteral("/applications/") + QLatin1String(kAppId) +
                         QStringLiteral(".desktop");
    QByteArray entry;
    if (!IsFileOrLinkToFile(path) || !ReadRegularFile(path, kMaxEntryBytes, &entry)) continue;
    const QByteArray exec = EntryValue(entry, "Exec");
    // The first entry with the id is the one the desktop shows; later folders are shadowed.
    return !exec.isNull() && SameFile(ExecProgram(QString::fromUtf8(exec)), programPath);
  }
  return false;
}

// Writes content to path unless a regular file with exactly that content is there already;
// false when it cannot be written. Whatever else stands at the path (a link to the player's own
// file, a dangling link, a FIFO, a device) is replaced by a new regular file, never written
// through or read; a write that fails (a full disk at start) leaves the earlier entry as it was.
bool WriteIfDifferent(const QString& path, const QByteArray& content, bool& changed) {
  if (IsRegularFile(path)) {
    QByteArray existing;
    // Twice the size is plenty to tell a different file; a larger one is simply replaced.
    if (ReadRegularFile(path, 2 * content.size() + 1024, &existing) && existing == content)
      return true;
  }
  const QString folder = path.left(path.lastIndexOf(QLatin1Char('/')));
  if (!MakeFolders(folder)) return false;
  if (!ReplaceFile(path, content)) return false;
  changed = true;
  return true;
}

// Removes the file at path when it holds exactly `content`.
bool RemoveIfSame(const QString& path, const QByteArray& content) {
  QByteArray existing;
  if (content.isEmpty() || !IsRegularFile(path) ||
      !ReadRegularFile(path, content.size() + 1, &existing) || existing != content)
    return false;
  return ::unlink(EncodeFileName(path).constData()) == 0;
}

// Starts a tool on a folder and does not wait for it. The folder's name goes to it byte for
// byte, and no shell ever reads it.
void RunDetached(const QString& tool, const QString& folder) {
  const QString program = QStandardPaths::findExecutable(tool);
  if (program.isEmpty()) return;
  const QByteArray file = QFile::encodeName(program);
  const QByteArray argument = EncodeFileName(folder);
  char* const argv[] = {const_cast<char*>(file.constData()), const_cast<char*>(argument.constData()),
                        nullptr};
  // Only calls that are safe in the child of a threaded program between fork and exec.
  const pid_t child = ::fork();
  if (child == 0) {
    ::setsid();
    // What the tools say (a folder not on their search path, say) is not the player's business.
    const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    if (null >= 0) {
      ::dup2(null, 1);
      ::dup2(null, 2);
    }
    if (::fork() == 0) {
      ::execv(file.constData(), argv);
      ::_exit(127);
    }
    ::_exit(0);
  }
  if (child > 0) {
    int status = 0;
    ::waitpid(child, &status, 0);
  }
}

}  // namespace

QString DesktopExecLine(const QString& programPath, QString* why) {
  // Why not, told on standard error in the player's language.
  const auto none = [&](const QString& reason) {
    if (why) *why = reason;
    return QString();
  };
  if (programPath.isEmpty()) return none(QCoreApplication::translate("vtrix::FileTypeRegistration", "The program's path is not known."));
  for (const QChar c : programPath) {
    if (c.category() == QChar::Other_Control)
      return none(QCoreApplication::translate("vtrix::FileTypeRegistration", "Its path holds a control character (a tab or a line break)."));
    if (c.isSurrogate())
      return none(QCoreApplication::translate("vtrix::FileTypeRegistration", "Its path holds a byte that is not UTF-8."));
  }
  // A launcher checks that the program exists before it offers the entry, looking for the
  // first argument as written, "%%" and all: a path with "%" is started through `env`, found
  // on every system, to which it is an argument where "%%" is read as "%". env would take a
  // path with "=" for a setting, and no other form starts such a path.
  const bool percent = programPath.contains(u'%');
  if (percent && programPath.contains(u'='))
    return none(QCoreApplication::translate("vtrix::FileTypeRegistration", "Its path holds both \"%\" and \"=\"."));

  // Quoted only when it holds a reserved character: some launchers (xdg-open without a
  // desktop) take the first word as it stands, quotes and all. Inside the quotes the double
  // quote, the backquote, the dollar and the backslash are escaped with a backslash. A literal
  // percent sign is doubled.
  static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
  bool needsQuotes = false;
  for (const QChar c : programPath) needsQuotes = needsQuotes || reserved.contains(c);
  QString program;
  for (const QChar c : programPath) {
    if (needsQuotes && (c == u'"' || c == u'`' || c == u'$' || c == u'\\')) program += u'\\';
    if (c == u'%') program += u'%';
    program += c;
  }
  if (needsQuotes) program = QLatin1Char('"') + program + QLatin1Char('"');
  // The value as a whole is a desktop-entry string, in which every backslash is doubled.
  program.replace(u'\\', QStringLiteral("\\\\"));
  // The file is handed over as its own argument: a field code may not stand inside quotes.
  return (percent ? QStringLiteral("env ") : QString()) + program + QStringLiteral(" %f");
}

QString ExecProgram(const QString& execValue) {
  QStringList args = SplitExec(UnescapeString(execValue));
  if (!args.isEmpty() && args.front() == QLatin1String("env")) {
    args.removeFirst();
    while (!args.isEmpty() && (args.front().startsWith(u'-') || args.front().contains(u'=')))
      args.removeFirst();
  }
  if (args.isEmpty()) return {};
  const QString program = args.front().replace(QStringLiteral("%%"), QStringLiteral("%"));
  if (program.startsWith(u'/')) return program;
  if (program.contains(u'/')) return {};
  QByteArray path = qgetenv("PATH");
  if (path.isEmpty()) path = "/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games";
  for (const QByteArray& folder : path.split(':')) {
    if (!folder.startsWith('/')) continue;
    const QString candidate = DecodeFileName(folder) + QLatin1Char('/') + program;
    if (IsFileOrLinkToFile(candidate) && ::access(EncodeFileName(candidate).constData(), X_OK) == 0)
      return candidate;
  }
  return {};
}

FileTypeRegistration RegisterFileTypes(const QString& programPath, const QString& dataHome,
                                       bool refreshCaches, const QStringList& systemFolders) {
  FileTypeRegistration result;
  result.dataHome = dataHome;
  const QString id = QString::fromLatin1(kAppId);
  const QString mimeDir = dataHome + QStringLiteral("/mime");
  const QString mimePath = mimeDir + QStringLiteral("/packages/") + id + QStringLiteral(".xml");
  const QString appsDir = dataHome + QStringLiteral("/applications");
  const QString entryPath = appsDir + QLatin1Char('/') + id + QStringLiteral(".desktop");
  const QByteArray mimeXml = MimeXml();

  QString registered;
  const Occupant occupant = EntryAt(entryPath, &registered);
  const auto takeBack = [&] {
    if (::unlink(EncodeFileName(entryPath).constData()) != 0) return;
    RemoveIfSame(mimePath, mimeXml);
    result.takenBack = result.changed = true;
  };

  if (SystemEntryStarts(systemFolders, programPath)) {
    // The package's entry (translated, and refreshed by its triggers) is the one to show.
    result.leftToSystem = true;
    if (occupant == Occupant::Ours) takeBack();
  } else {
    const QString exec = DesktopExecLine(programPath, &result.problem);
    if (!exec.isEmpty()) result.problem.clear();
    result.mimeWritten = !mimeXml.isEmpty() && WriteIfDifferent(mimePath, mimeXml, result.changed);
    if (exec.isEmpty()) {
      // The entry of another start of the game stays, unless its program is gone.
      if (occupant == Occupant::Ours && !IsFileOrLinkToFile(registered)) takeBack();
    } else if (occupant != Occupant::Players) {
      result.desktopWritten = WriteIfDifferent(entryPath, MarkedEntry(exec), result.changed);
    }
  }

  const bool mimeCacheMissing = !Exists(mimeDir + QStringLiteral("/mime.cache"));
  if (refreshCaches && (result.changed || (result.mimeWritten && mimeCacheMissing))) {
    if (result.mimeWritten || result.takenBack) RunDetached(QStringLiteral("update-mime-database"), mimeDir);
    if (result.desktopWritten || result.takenBack) RunDetached(QStringLiteral("update-desktop-database"), appsDir);
  }
  return result;
}

}  // namespace vtrix
