// The desktop registration of saved games: what it writes, where, and that no program path can
// break the quoting of the open command.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include "FileTypeRegistration.h"

namespace {

// Reads an Exec value back as a launcher does: undo the string escapes, then split into
// arguments honouring double quotes and the backslash escapes allowed inside them.
QStringList ParseExec(const QString& value) {
  QString unescaped;
  for (int i = 0; i < value.size(); ++i) {
    if (value[i] == u'\\' && i + 1 < value.size() && value[i + 1] == u'\\') {
      unescaped += u'\\';
      ++i;
    } else {
      unescaped += value[i];
    }
  }
  QStringList args;
  QString current;
  bool inQuotes = false, any = false;
  for (int i = 0; i < unescaped.size(); ++i) {
    const QChar c = unescaped[i];
    if (inQuotes) {
      if (c == u'\\' && i + 1 < unescaped.size()) {
        current += unescaped[++i];
      } else if (c == u'"') {
        inQuotes = false;
      } else {
        current += c;
      }
    } else if (c == u'"') {
      inQuotes = true;
      any = true;
    } else if (c == u' ') {
      if (any || !current.isEmpty()) args << current;
      current.clear();
      any = false;
    } else {
      current += c;
    }
  }
  if (any || !current.isEmpty()) args << current;
  for (QString& a : args) a.replace(QStringLiteral("%%"), QStringLiteral("%"));
  return args;
}

QString ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

TEST(FileTypeRegistration, ExecLineKeepsAnyPathAsOneArgument) {
  const QStringList paths = {
      QStringLiteral("/usr/bin/vantorix"),
      QStringLiteral("/home/ann/My Games/vantorix"),
      QStringLiteral("/tmp/a\"b/vantorix"),
      QStringLiteral("/tmp/$(rm -rf ~)/vantorix"),
      QStringLiteral("/tmp/`id`/vantorix"),
      QStringLiteral("/tmp/back\\slash/vantorix"),
      QStringLiteral("/tmp/100%f/vantorix"),
      QStringLiteral("/tmp/semi;colon & pipe|/vantorix"),
      QStringLiteral("/tmp/dänisch/ñ/vantorix"),
  };
  for (const QString& path : paths) {
    const QString exec = vtrix::DesktopExecLine(path);
    ASSERT_FALSE(exec.isEmpty()) << path.toStdString();
    const QStringList args = ParseExec(exec);
    ASSERT_EQ(args.size(), 2) << exec.toStdString();
    EXPECT_EQ(args[0], path) << exec.toStdString();
    EXPECT_EQ(args[1], QStringLiteral("%f")) << exec.toStdString();
  }
}

TEST(FileTypeRegistration, PathWithControlCharactersIsNotRegistered) {
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  EXPECT_TRUE(vtrix::DesktopExecLine(QStringLiteral("/tmp/a\nExec=evil/vantorix")).isEmpty());
  const auto r = vtrix::RegisterFileTypes(QStringLiteral("/tmp/a\nExec=evil/vantorix"), home.path(), false);
  EXPECT_FALSE(r.desktopWritten);
  EXPECT_TRUE(r.mimeWritten);
  EXPECT_FALSE(QFile::exists(home.path() + "/applications/org.norvessa.Vantorix.desktop"));
}

TEST(FileTypeRegistration, WritesBothFilesUnderTheDataFolderAtEveryStart) {
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  const QString program = QStringLiteral("/opt/games/Vantorix 1.0/vantorix");
  const QString desktop = home.path() + "/applications/org.norvessa.Vantorix.desktop";
  const QString mime = home.path() + "/mime/packages/org.norvessa.Vantorix.xml";

  auto first = vtrix::RegisterFileTypes(program, home.path(), false);
  EXPECT_TRUE(first.mimeWritten);
  EXPECT_TRUE(first.desktopWritten);
  EXPECT_TRUE(first.changed);
  EXPECT_TRUE(ReadAll(mime).contains("<glob pattern=\"*.vtx\"/>"));
  EXPECT_TRUE(ReadAll(mime).contains("Vantorix Saved Game"));
  const QString entry = ReadAll(desktop);
  EXPECT_TRUE(entry.contains("MimeType=application/x-vantorix-game;"));
  EXPECT_TRUE(entry.contains("Exec=\"/opt/games/Vantorix 1.0/vantorix\" %f"));

  // Nothing else is written anywhere under the data folder.
  QStringList written;
  for (const QString& dir : {QStringLiteral("applications"), QStringLiteral("mime/packages")})
    for (const QString& f : QDir(home.path() + "/" + dir).entryList(QDir::Files))
      written << dir + "/" + f;
  EXPECT_EQ(written, QStringList({"applications/org.norvessa.Vantorix.desktop",
                                  "mime/packages/org.norvessa.Vantorix.xml"}));

  // The next start with the same program changes nothing; a removed file comes back; a
  // program started from elsewhere takes the entry over.
  EXPECT_FALSE(vtrix::RegisterFileTypes(program, home.path(), false).changed);
  QFile::remove(desktop);
  EXPECT_TRUE(vtrix::RegisterFileTypes(program, home.path(), false).changed);
  EXPECT_TRUE(QFile::exists(desktop));
  EXPECT_TRUE(vtrix::RegisterFileTypes("/usr/games/vantorix", home.path(), false).changed);
  EXPECT_TRUE(ReadAll(desktop).contains("Exec=\"/usr/games/vantorix\" %f"));
}

TEST(FileTypeRegistration, UnwritableFolderIsSkippedSilently) {
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  // A plain file where the folders should be: not writable even for root.
  QFile blocker(home.path() + "/applications");
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  const auto r = vtrix::RegisterFileTypes("/usr/bin/vantorix", home.path(), false);
  EXPECT_FALSE(r.desktopWritten);
  EXPECT_TRUE(r.mimeWritten);
}

TEST(FileTypeRegistration, DataHomeFollowsXdgDataHome) {
  const QByteArray saved = qgetenv("XDG_DATA_HOME");
  qputenv("XDG_DATA_HOME", "/srv/data");
  EXPECT_EQ(vtrix::UserDataHome(), QStringLiteral("/srv/data"));
  qputenv("XDG_DATA_HOME", "relative/ignored");
  EXPECT_EQ(vtrix::UserDataHome(), QDir::homePath() + "/.local/share");
  if (saved.isNull()) qunsetenv("XDG_DATA_HOME"); else qputenv("XDG_DATA_HOME", saved);
}

}  // namespace
