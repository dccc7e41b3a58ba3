// The desktop registration of saved games: what it writes, where, and that no program path can
// break the quoting of the open command.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include "FileTypeRegistration.h"
#include "FullDisk.h"

#include <QFileInfo>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Reads an Exec value back as a launcher does: undo the string escapes, then split into
// arguments honouring double quotes and the backslash escapes allowed inside them, then (when
// asked) read "%%" as "%". A launcher checks the program before that last step.
QStringList ParseExec(const QString& value, bool expandFieldCodes = true) {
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
  if (expandFieldCodes)
    for (QString& a : args) a.replace(QStringLiteral("%%"), QStringLiteral("%"));
  return args;
}

// The program the entry starts and its arguments, with `env` (which only passes them on)
// taken away.
QStringList ProgramAndArguments(const QString& exec) {
  QStringList args = ParseExec(exec);
  if (!args.isEmpty() && args[0] == QStringLiteral("env")) args.removeFirst();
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
    const QStringList args = ProgramAndArguments(exec);
    ASSERT_EQ(args.size(), 2) << exec.toStdString();
    EXPECT_EQ(args[0], path) << exec.toStdString();
    EXPECT_EQ(args[1], QStringLiteral("%f")) << exec.toStdString();
  }
}

// A launcher offers an entry only when the program its Exec line starts exists, looked up as
// written in the line, before "%%" becomes "%".
TEST(FileTypeRegistration, TheLauncherFindsAProgramInAFolderWithAPercentSign) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  for (const char* folder : {"100% fun", "50%%", "plain", "a%f"}) {
    SCOPED_TRACE(folder);
    const QString dir = root.filePath(QString::fromLatin1(folder));
    ASSERT_TRUE(QDir().mkpath(dir));
    const QString program = dir + QStringLiteral("/vantorix");
    QFile file(program);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ASSERT_TRUE(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    const QString exec = vtrix::DesktopExecLine(program);
    const QString first = ParseExec(exec, false).value(0);
    const QString found = first.startsWith(u'/') ? first : QStandardPaths::findExecutable(first);
    EXPECT_TRUE(QFileInfo(found).isExecutable()) << exec.toStdString();
    EXPECT_EQ(ProgramAndArguments(exec), (QStringList{program, QStringLiteral("%f")}));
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

// The type a user's start registers is the one a system install puts in the MIME database
// (resources/desktop), byte for byte: the two never tell the desktop different things.
TEST(FileTypeRegistration, TheUsersMimeTypeIsTheInstalledFile) {
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  ASSERT_TRUE(vtrix::RegisterFileTypes(QStringLiteral("/usr/games/vantorix"), home.path(), false)
                  .mimeWritten);
  QFile installed(QStringLiteral(VTRIX_MIME_FILE));
  QFile registered(home.path() + "/mime/packages/org.norvessa.Vantorix.xml");
  ASSERT_TRUE(installed.open(QIODevice::ReadOnly));
  ASSERT_TRUE(registered.open(QIODevice::ReadOnly));
  EXPECT_EQ(registered.readAll(), installed.readAll());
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
  EXPECT_TRUE(ReadAll(desktop).contains("Exec=/usr/games/vantorix %f"));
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

const char kDesktop[] = "/applications/org.norvessa.Vantorix.desktop";
const char kMime[] = "/mime/packages/org.norvessa.Vantorix.xml";

bool IsRegularFile(const QString& path) {
  struct stat st {};
  return lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

// Whatever stands where the entries go is replaced by the game's own files: nothing is written
// through a link, no special file is read, and the start-up never hangs.
TEST(FileTypeRegistration, StartUpReplacesWhateverStandsAtTheEntries) {
  struct Occupant {
    const char* what;
    void (*make)(const QByteArray& entry, const QByteArray& victim);
  };
  const Occupant occupants[] = {
      {"a symlink to the player's file",
       [](const QByteArray& entry, const QByteArray& victim) {
         ASSERT_EQ(symlink(victim.constData(), entry.constData()), 0);
       }},
      {"a dangling symlink",
       [](const QByteArray& entry, const QByteArray& victim) {
         ASSERT_EQ(symlink((victim + ".created").constData(), entry.constData()), 0);
       }},
      {"a FIFO",
       [](const QByteArray& entry, const QByteArray&) {
         ASSERT_EQ(mkfifo(entry.constData(), 0600), 0);
       }},
      {"a symlink to /dev/zero",
       [](const QByteArray& entry, const QByteArray&) {
         ASSERT_EQ(symlink("/dev/zero", entry.constData()), 0);
       }},
  };
  for (const Occupant& occupant : occupants) {
    SCOPED_TRACE(occupant.what);
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString victim = home.filePath(QStringLiteral("bashrc"));
    {
      QFile file(victim);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write("export PATH\n");
    }
    for (const char* entry : {kDesktop, kMime}) {
      ASSERT_TRUE(QDir().mkpath(QFileInfo(home.path() + entry).absolutePath()));
      occupant.make(QFile::encodeName(home.path() + entry), QFile::encodeName(victim));
    }

    const auto r = vtrix::RegisterFileTypes(QStringLiteral("/usr/games/vantorix"), home.path(),
                                            false);
    EXPECT_TRUE(r.desktopWritten);
    EXPECT_TRUE(r.mimeWritten);
    EXPECT_EQ(ReadAll(victim), QStringLiteral("export PATH\n"));
    EXPECT_FALSE(QFile::exists(victim + QStringLiteral(".created")));
    for (const char* entry : {kDesktop, kMime}) EXPECT_TRUE(IsRegularFile(home.path() + entry));
    EXPECT_TRUE(ReadAll(home.path() + kDesktop).contains("Exec=/usr/games/vantorix %f"));
    EXPECT_TRUE(ReadAll(home.path() + kMime).contains("<glob pattern=\"*.vtx\"/>"));
  }
}

// A start on a full disk, by a program from another folder: the entry cannot change, and it
// must not be emptied either.
TEST(FileTypeRegistration, AFullDiskAtStartKeepsTheExistingEntries) {
  const auto startOnAFullDisk = [](const QString& home, const std::function<void()>& start) {
    ASSERT_TRUE(vtrix::RegisterFileTypes(QStringLiteral("/usr/games/vantorix"), home, false)
                    .desktopWritten);
    const QString desktop = ReadAll(home + kDesktop);
    const QString mime = ReadAll(home + kMime);
    ASSERT_TRUE(desktop.contains(QStringLiteral("/usr/games/vantorix")));
    start();
    EXPECT_EQ(ReadAll(home + kDesktop), desktop);
    EXPECT_EQ(ReadAll(home + kMime), mime);
  };
  const QString other = QStringLiteral("/opt/a/much/longer/folder/for/the/game/vantorix");

  {
    SCOPED_TRACE("a file-size limit");
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    startOnAFullDisk(home.path(), [&] {
      vtrix_test::FileSizeLimit full(16);
      ASSERT_TRUE(full.Ok());
      EXPECT_FALSE(vtrix::RegisterFileTypes(other, home.path(), false).desktopWritten);
    });
  }
  {
    SCOPED_TRACE("a full tmpfs");
    vtrix_test::SmallTmpfs disk(64);
    if (!disk.Ok()) GTEST_SKIP() << disk.Reason().toStdString();
    startOnAFullDisk(disk.Path(), [&] {
      ASSERT_TRUE(disk.Fill());
      EXPECT_FALSE(vtrix::RegisterFileTypes(other, disk.Path(), false).desktopWritten);
    });
  }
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
