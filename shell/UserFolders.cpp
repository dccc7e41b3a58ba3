/*
 * Finds the user's folders and the program's own file as absolute names, taking the environment
 * first and the password database or /proc after. Every found name goes through AbsoluteFolder, so
 * an empty or relative value counts as unset and trailing slashes are dropped. Names are decoded
 * from their bytes with DecodeFileName, and MakeFolders and the tests at the end encode them back
 * with EncodeFileName before asking the system.
 */
#include "UserFolders.h"

#include <QByteArray>

#include <cerrno>
#include <cstring>
#include <vector>

#include <limits.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "SafeFile.h"

namespace vtrix {

namespace {

// An absolute name as bytes, without a trailing slash (the root stays "/").
QString AbsoluteFolder(QByteArray bytes) {
  // A relative value, such as "cache" in $XDG_CACHE_HOME, gives empty, so callers fall back as if
  // the variable were unset.
  if (!bytes.startsWith('/')) return {};
  while (bytes.size() > 1 && bytes.endsWith('/')) bytes.chop(1);
  return DecodeFileName(bytes);
}

QString UnderHome(const char* variable, const char* fallback) {
  const QString folder = FolderFromEnvironment(variable);
  if (!folder.isEmpty()) return folder;
  const QString home = HomeFolder();
  if (home.isEmpty()) return {};
  // With a home of "/", the fallback becomes "/.cache" rather than "//.cache".
  return (home == QLatin1String("/") ? QString() : home) + QLatin1String(fallback);
}

}  // namespace

QString FolderFromEnvironment(const char* variable) { return AbsoluteFolder(qgetenv(variable)); }

QString HomeFolder() {
  const QString home = FolderFromEnvironment("HOME");
  if (!home.isEmpty()) return home;
  // getpwuid_r puts the entry's strings into this buffer; if they do not fit, it fails and the
  // home stays empty.
  std::vector<char> buffer(16384);
  struct passwd entry {};
  struct passwd* found = nullptr;
  if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
      found->pw_dir)
    return AbsoluteFolder(QByteArray(found->pw_dir));
  return {};
}

QString UserConfigHome() { return UnderHome("XDG_CONFIG_HOME", "/.config"); }
QString UserDataHome() { return UnderHome("XDG_DATA_HOME", "/.local/share"); }
QString UserCacheHome() { return UnderHome("XDG_CACHE_HOME", "/.cache"); }

QStringList SystemDataFolders() {
  QByteArray dirs = qgetenv("XDG_DATA_DIRS");
  if (dirs.isEmpty()) dirs = "/usr/local/share:/usr/share";
  QStringList folders;
  // Empty entries, as in "a::b", and relative ones are skipped, and a repeated folder is kept
  // once, at its first place.
  for (const QByteArray& dir : dirs.split(':')) {
    const QString folder = AbsoluteFolder(dir);
    if (!folder.isEmpty() && !folders.contains(folder)) folders << folder;
  }
  return folders;
}

QString ProgramFile() {
  QByteArray target(PATH_MAX, Qt::Uninitialized);
  while (true) {
    // readlink neither ends the name with a zero nor reports cutting it, so a result that fills
    // the buffer may be cut short; the buffer doubles until the name is shorter than it.
    const ssize_t n = ::readlink("/proc/self/exe", target.data(), static_cast<size_t>(target.size()));
    if (n < 0) return {};
    if (n < target.size()) {
      target.truncate(n);
      break;
    }
    target.resize(target.size() * 2);
  }
  return AbsoluteFolder(target);
}

QString ProgramFolder() {
  const QString file = ProgramFile();
  const qsizetype slash = file.lastIndexOf(QLatin1Char('/'));
  if (slash < 0) return {};
  // "/game" gives "/", and "/opt/v/game" gives "/opt/v".
  return slash == 0 ? QStringLiteral("/") : file.left(slash);
}

QString AbsolutePath(const QString& name) {
  if (name.isEmpty() || name.startsWith(QLatin1Char('/'))) return name;
  QByteArray folder(PATH_MAX, Qt::Uninitialized);
  while (::getcwd(folder.data(), static_cast<size_t>(folder.size())) == nullptr) {
    // Only ERANGE means the buffer was too small; any other failure returns the relative name
    // unchanged.
    if (errno != ERANGE) return name;
    folder.resize(folder.size() * 2);
  }
  folder.truncate(static_cast<qsizetype>(std::strlen(folder.constData())));
  if (!folder.endsWith('/')) folder += '/';
  return DecodeFileName(folder) + name;
}

bool MakeFolders(const QString& path, int mode) {
  const QByteArray bytes = EncodeFileName(path);
  if (bytes.isEmpty()) return false;
  struct stat st {};
  if (::stat(bytes.constData(), &st) == 0) return S_ISDIR(st.st_mode);
  // Each missing folder from the top down; one made meanwhile by another program is as good.
  for (qsizetype at = bytes.indexOf('/', 1); ; at = bytes.indexOf('/', at + 1)) {
    const QByteArray part = at < 0 ? bytes : bytes.left(at);
    if (::stat(part.constData(), &st) == 0 && S_ISDIR(st.st_mode)) {
      if (at < 0) break;
      continue;
    }
    if (::mkdir(part.constData(), static_cast<mode_t>(mode)) != 0 && errno != EEXIST) return false;
    if (at < 0) break;
  }
  // EEXIST may have come from a file, so the whole path is checked once more.
  return ::stat(bytes.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool Exists(const QString& path) {
  struct stat st {};
  // lstat does not follow a link, so a dangling link still exists here.
  return ::lstat(EncodeFileName(path).constData(), &st) == 0;
}

bool IsRegularFile(const QString& path) {
  struct stat st {};
  return ::lstat(EncodeFileName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsFileOrLinkToFile(const QString& path) {
  struct stat st {};
  return ::stat(EncodeFileName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace vtrix
