// The desktop registration of saved games: what it writes, where, and that no program path can
// break the quoting of the open command.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include "FileBytes.h"
#include "FileTypeRegistration.h"
#include "FullDisk.h"
#include "GameProcess.h"
#include "SingleInstance.h"

#include <QFileInfo>
#include <QStandardPaths>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <csignal>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using vtrix_ui_test::Environment;
using vtrix_ui_test::GameEnvironment;
using vtrix_ui_test::GameProcess;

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

// ---------------------------------------------------------------------------------------------
// What launchers make of the entry: desktop-file-validate, GIO and Debian's xdg-open without a
// desktop, starting the real program on a saved game. The test is the running game it hands
// the file to.

QByteArray Bytes(const QString& path) { return QFile::encodeName(path); }

// Whether a process runs `tool` with `argument`: the game's start refreshes the desktop's caches
// in the background, and two refreshes of one folder at once trip over each other's files.
bool ToolRunning(const QString& tool, const QString& argument) {
  for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
    QFile file(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (pid.toInt() <= 0 || !file.open(QIODevice::ReadOnly)) continue;
    const QList<QByteArray> argv = file.readAll().split('\0');
    if (argv.size() >= 2 && QFileInfo(QFile::decodeName(argv[0])).fileName() == tool &&
        argv.contains(QFile::encodeName(argument)))
      return true;
  }
  return false;
}

// Runs a tool to its end; its exit code (-1 when it could not run). A cache refresh waits for
// the game's own refresh of the same folder to end first.
int RunTool(const QString& tool, const QStringList& arguments, QString* output = nullptr) {
  int code = -1;
  // A refresh the game started may still be forking when this looks: one more try after it.
  for (int attempt = 0; attempt < 3 && code != 0; ++attempt) {
    QElapsedTimer waited;
    waited.start();
    while (!arguments.isEmpty() && ToolRunning(tool, arguments.last()) && waited.elapsed() < 30000)
      QThread::msleep(20);
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(tool, arguments);
    if (!process.waitForFinished(60000)) return -1;
    if (output) *output = QString::fromLocal8Bit(process.readAll());
    code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    if (!tool.startsWith(QLatin1String("update-"))) break;
  }
  return code;
}

class Launchers : public ::testing::Test {
 protected:
  Launchers() {
    EXPECT_TRUE(QDir().mkpath(m_root.filePath(QStringLiteral("data"))));
    EXPECT_TRUE(QDir().mkpath(m_root.filePath(QStringLiteral("home"))));
    EXPECT_TRUE(QDir().mkdir(m_root.filePath(QStringLiteral("run"))));
    ::chmod(Bytes(m_root.filePath(QStringLiteral("run"))).constData(), 0700);
    vtrix_ui_test::WriteFile(Game(), "a saved game, as far as its name tells");
  }
  QString Data() const { return m_root.filePath(QStringLiteral("data")); }
  QString Entry() const { return Data() + QLatin1String(kDesktop); }
  QString Game() const { return m_root.filePath(QStringLiteral("monday.vtx")); }
  QString Socket() const { return m_root.filePath(QStringLiteral("run/vantorix.socket")); }

  // A desktop session of the test's own: no desktop environment, no system-wide entries.
  Environment Session() const {
    Environment env = GameEnvironment(Bytes(m_root.filePath(QStringLiteral("home"))));
    env["XDG_DATA_HOME"] = Bytes(Data());
    env["XDG_DATA_DIRS"] = Bytes(m_root.filePath(QStringLiteral("no-system-folders")));
    env["XDG_CONFIG_HOME"] = Bytes(m_root.filePath(QStringLiteral("config")));
    env["XDG_RUNTIME_DIR"] = Bytes(m_root.filePath(QStringLiteral("run")));
    env["DISPLAY"] = ":0";   // xdg-open opens files only where it sees a display
    return env;
  }

  // The tool opens the saved game; true once the running game (this test) was asked for it.
  void ExpectOpenedThrough(const QString& tool, const QStringList& arguments) {
    const QString program = QStandardPaths::findExecutable(tool);
    ASSERT_FALSE(program.isEmpty()) << tool.toStdString() << " is not installed";
    bool handedOver = true;
    auto running = vtrix::ui::SingleInstance::HandOverOrListen(Socket(), {}, &handedOver);
    ASSERT_TRUE(running && running->Listening());
    QStringList asked;
    QObject::connect(running.get(), &vtrix::ui::SingleInstance::openRequested,
                     [&asked](const QString& file) { asked << file; });
    QList<QByteArray> args;
    for (const QString& a : arguments) args << Bytes(a);
    GameProcess launcher(Bytes(program), args, Bytes(m_root.path()), Session());
    launcher.WaitForEnd(30000);
    QElapsedTimer clock;
    clock.start();
    while (asked.isEmpty() && clock.elapsed() < 30000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(asked, QStringList{Game()}) << launcher.Output().toStdString() << "\n" << ReadAll(Entry()).toStdString();
  }

  QTemporaryDir m_root;
};

TEST_F(Launchers, ADoubleClickStartsTheGameOnTheSavedGame) {
  const auto r = vtrix::RegisterFileTypes(QStringLiteral(VTRIX_GAME_PROGRAM), Data(), false);
  ASSERT_TRUE(r.desktopWritten);
  QString said;
  EXPECT_EQ(RunTool(QStringLiteral("desktop-file-validate"), {Entry()}, &said), 0) << said.toStdString();
  // What the game's start runs in the background, here to its end.
  ASSERT_EQ(RunTool(QStringLiteral("update-mime-database"), {Data() + QStringLiteral("/mime")}), 0);
  ASSERT_EQ(RunTool(QStringLiteral("update-desktop-database"), {Data() + QStringLiteral("/applications")}), 0);
  {
    SCOPED_TRACE("GIO");
    ExpectOpenedThrough(QStringLiteral("gio"), {QStringLiteral("open"), Game()});
  }
  {
    SCOPED_TRACE("xdg-open without a desktop environment");
    ExpectOpenedThrough(QStringLiteral("xdg-open"), {Game()});
  }
}

// The program itself in odd folders: a path no launcher could start gets no entry and one line
// on standard error; an odd path that can be written gets a valid entry that GIO starts.
TEST_F(Launchers, AProgramPathNoLauncherCanStartIsSaidOnceAndGetsNoEntry) {
  const struct {
    const char* what;
    QByteArray folder;
    bool entry;
  } folders[] = {
      {"\"%\" and \"=\"", "a%u=b", false},
      {"a tab", "tab\there", false},
      {"a byte that is not UTF-8", "caf\xe9", false},
      {"a percent sign and a blank", "100% sure", true},
  };
  for (const auto& f : folders) {
    SCOPED_TRACE(f.what);
    QFile::remove(Entry());
    const QByteArray folder = Bytes(m_root.path()) + '/' + f.folder;
    ASSERT_EQ(::mkdir(folder.constData(), 0755), 0);
    ASSERT_TRUE(vtrix_ui_test::PlaceProgram(VTRIX_GAME_PROGRAM, folder + "/vantorix"));
    GameProcess game(folder + "/vantorix", {}, Bytes(m_root.path()), Session());
    ASSERT_TRUE(game.WaitFor("desktop entry:")) << game.Output().toStdString();
    ASSERT_TRUE(game.WaitFor("listening for later starts")) << game.Output().toStdString();
    const int told = static_cast<int>(game.Output().count("saved games cannot be set to open"));
    if (f.entry) {
      EXPECT_EQ(told, 0) << game.Output().toStdString();
      ASSERT_TRUE(QFile::exists(Entry()));
      QString said;
      EXPECT_EQ(RunTool(QStringLiteral("desktop-file-validate"), {Entry()}, &said), 0) << said.toStdString();
      ASSERT_EQ(RunTool(QStringLiteral("update-mime-database"), {Data() + QStringLiteral("/mime")}), 0);
      ASSERT_EQ(RunTool(QStringLiteral("update-desktop-database"), {Data() + QStringLiteral("/applications")}), 0);
      const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"));
      GameProcess launcher(Bytes(gio), {"open", Bytes(Game())}, Bytes(m_root.path()), Session());
      EXPECT_TRUE(game.WaitFor("asked by a second start for " + Bytes(Game())))
          << game.Output().toStdString() << launcher.Output().toStdString();
    } else {
      EXPECT_EQ(told, 1) << game.Output().toStdString();
      EXPECT_FALSE(vtrix::Exists(Entry())) << ReadAll(Entry()).toStdString();
    }
    EXPECT_EQ(game.EndWith(SIGTERM), 0);
    ::unlink((folder + "/vantorix").constData());
  }
}

// ---------------------------------------------------------------------------------------------
// An installed game leaves the desktop to its package.

// A system-wide data folder whose entry for the game's id starts `exec`.
void WriteSystemEntry(const QString& folder, const QString& exec) {
  ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/applications")));
  vtrix_ui_test::WriteFile(folder + QLatin1String(kDesktop),
                           "[Desktop Entry]\nType=Application\nName=Vantorix\nExec=" +
                               exec.toUtf8() + "\nMimeType=application/x-vantorix-game;\n");
}

const char kHandMade[] =
    "[Desktop Entry]\nType=Application\nName=My Vantorix\nExec=/home/ann/bin/vantorix --seed 7 %f\n"
    "MimeType=application/x-vantorix-game;\n";

TEST(FileTypeRegistration, AnInstalledGameLeavesTheDesktopToItsPackage) {
  QTemporaryDir root;
  const QString installed = root.filePath(QStringLiteral("usr/games/vantorix"));
  const QString build = root.filePath(QStringLiteral("src/build/app/vantorix"));
  for (const QString& program : {installed, build}) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(program).absolutePath()));
    vtrix_ui_test::WriteFile(program, "#!/bin/sh\n");
    ASSERT_EQ(::chmod(Bytes(program).constData(), 0755), 0);
  }
  const QString system = root.filePath(QStringLiteral("usr/share"));
  const QString other = root.filePath(QStringLiteral("usr/local/share"));
  const QByteArray savedPath = qgetenv("PATH");
  qputenv("PATH", Bytes(QFileInfo(installed).absolutePath()) + ":/usr/bin:/bin");

  const struct {
    const char* what;
    QString systemExec;           // the system-wide entry's Exec (empty: none)
    QString earlier;              // a program an earlier start registered (empty: none)
    QByteArray players;           // or an entry of the player's there instead
    bool edited;                  // the earlier start's entry, changed since by the player
    QString program;              // the program starting now
    bool userEntryAfter;          // an entry under the user's data folder afterwards
    bool leftToSystem;
  } cases[] = {
      {"the system's entry names this program", installed + " %f", {}, {}, false, installed, false, true},
      {"... by a bare name found on PATH", "vantorix %f", {}, {}, false, installed, false, true},
      {"... and a build-folder run registered itself before", "vantorix %f", build, {}, false, installed,
       false, true},
      {"... an entry of the same text written by an earlier version", "vantorix %f", QStringLiteral("legacy"),
       {}, false, installed, false, true},
      {"... and the player made an entry of their own", "vantorix %f", {}, kHandMade, false, installed,
       true, true},
      {"... and the player edited the game's entry", "vantorix %f", build, {}, true, installed, true, true},
      {"the system's entry names another program", installed + " %f", {}, {}, false, build, true, false},
      {"no system entry", {}, installed, {}, false, build, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir home;
    QDir(system).removeRecursively();
    if (!c.systemExec.isEmpty()) WriteSystemEntry(system, c.systemExec);
    const QString entry = home.path() + kDesktop;
    const QString mime = home.path() + kMime;
    if (c.earlier == QStringLiteral("legacy")) {
      ASSERT_TRUE(QDir().mkpath(home.path() + "/applications"));
      vtrix_ui_test::WriteFile(entry, "[Desktop Entry]\nType=Application\nName=Vantorix\n"
                                      "GenericName=Street-trading game\nComment=Thirty days, eight "
                                      "districts, one loan shark: trade your way to a fortune\n"
                                      "Exec=\"" + Bytes(build) + "\" %f\nIcon=org.norvessa.Vantorix\n"
                                      "Terminal=false\nCategories=Game;StrategyGame;\n"
                                      "MimeType=application/x-vantorix-game;\n");
      ASSERT_TRUE(vtrix::RegisterFileTypes(build, home.path() + "/unused", false).mimeWritten);
      ASSERT_TRUE(QDir().mkpath(home.path() + "/mime/packages"));
      ASSERT_TRUE(QFile::copy(home.path() + "/unused" + kMime, mime));
    } else if (!c.earlier.isEmpty()) {
      ASSERT_TRUE(vtrix::RegisterFileTypes(c.earlier, home.path(), false).desktopWritten);
      if (c.edited) {
        QByteArray text = vtrix_ui_test::Contents(entry);
        text.replace("Name=Vantorix", "Name=Vantorix (my build)");
        vtrix_ui_test::WriteFile(entry, text);
      }
    } else if (!c.players.isEmpty()) {
      ASSERT_TRUE(QDir().mkpath(home.path() + "/applications"));
      vtrix_ui_test::WriteFile(entry, c.players);
    }
    const QByteArray before = vtrix_ui_test::Contents(entry);

    const auto r = vtrix::RegisterFileTypes(c.program, home.path(), false, {other, system});
    EXPECT_EQ(r.leftToSystem, c.leftToSystem);
    EXPECT_EQ(QFile::exists(entry), c.userEntryAfter);
    if (c.leftToSystem && !c.userEntryAfter) {
      EXPECT_FALSE(QFile::exists(mime)) << "its MIME file goes too";
    }
    if (!c.players.isEmpty() || c.edited) {
      EXPECT_EQ(vtrix_ui_test::Contents(entry), before) << "never touched";
    }
    if (!c.leftToSystem) {
      EXPECT_TRUE(ReadAll(entry).contains("Exec=" + c.program + " %f"));
    }
  }
  qputenv("PATH", savedPath);
}

// The game's own entry says it is the game's, and an entry of a program that is gone goes once
// no entry can be written for the program starting now.
TEST(FileTypeRegistration, AnEntryOfAProgramThatIsGoneIsTakenBack) {
  QTemporaryDir home;
  const QString gone = home.filePath(QStringLiteral("old-build/vantorix"));
  ASSERT_TRUE(vtrix::RegisterFileTypes(gone, home.path(), false).desktopWritten);
  EXPECT_TRUE(ReadAll(home.path() + kDesktop).contains(QLatin1String(vtrix::kRegistrationKey)));
  const auto r = vtrix::RegisterFileTypes(QStringLiteral("/tmp/a\tb/vantorix"), home.path(), false);
  EXPECT_TRUE(r.takenBack);
  EXPECT_FALSE(QFile::exists(home.path() + kDesktop));
}

// The real program: a build-folder run's entry goes when the installed program starts (here:
// the program a system-wide entry names), and a hand-made one stays.
TEST_F(Launchers, TheInstalledProgramTakesBackABuildRunsEntryAndLeavesAHandMadeOne) {
  const QString system = m_root.filePath(QStringLiteral("system"));
  WriteSystemEntry(system, QStringLiteral(VTRIX_GAME_PROGRAM " %f"));
  for (const bool handMade : {false, true}) {
    SCOPED_TRACE(handMade ? "a hand-made entry" : "a build-folder run's entry");
    if (handMade) {
      vtrix_ui_test::WriteFile(Entry(), kHandMade);
    } else {
      ASSERT_TRUE(vtrix::RegisterFileTypes(m_root.filePath(QStringLiteral("build/vantorix")), Data(), false)
                      .desktopWritten);
    }
    const QByteArray before = vtrix_ui_test::Contents(Entry());
    Environment env = Session();
    env["XDG_DATA_DIRS"] = Bytes(system);
    GameProcess game(VTRIX_GAME_PROGRAM, {}, Bytes(m_root.path()), env);
    ASSERT_TRUE(game.WaitFor("desktop entry: left to the system's")) << game.Output().toStdString();
    EXPECT_EQ(game.EndWith(SIGTERM), 0);
    if (handMade) {
      EXPECT_EQ(vtrix_ui_test::Contents(Entry()), before);
    } else {
      EXPECT_FALSE(QFile::exists(Entry()));
      EXPECT_FALSE(QFile::exists(Data() + kMime));
    }
  }
}

}  // namespace
