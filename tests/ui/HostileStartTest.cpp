// The game started among files and neighbours it did not make: whatever stands at its lock or
// its socket, a runtime folder others can write, a home folder whose name is not UTF-8, a module
// planted where a careless program would look. Each case runs the real program (or a copy of it)
// in processes of its own, with a scratch home, and as another user where that matters (when the
// tests run as root).
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>

#include <cstring>
#include <functional>
#include <sstream>

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Archive.h"
#include "FileBytes.h"
#include "GameProcess.h"
#include "SafeFile.h"
#include "ScreenFixture.h"
#include "Sound.h"
#include "VTrixDoc.h"

namespace vtrix_ui_test {
namespace {

constexpr char kOpened[] = " - day ";
constexpr char kAsked[] = "asked by a second start for ";
constexpr char kOnItsOwn[] = "This game runs in a window of its own";

bool Root() { return ::geteuid() == 0; }

// What stands at a path, by its kind, a link not followed: "" when nothing does.
std::string KindAt(const QByteArray& path) {
  struct stat st {};
  if (::lstat(path.constData(), &st) != 0) return "";
  if (S_ISLNK(st.st_mode)) return "link";
  if (S_ISDIR(st.st_mode)) return "folder";
  if (S_ISFIFO(st.st_mode)) return "fifo";
  if (S_ISSOCK(st.st_mode)) return "socket";
  return S_ISREG(st.st_mode) ? "file" : "other";
}

QByteArray ReadBytes(const QByteArray& path) { return Contents(QFile::decodeName(path)); }

// A saved game on `day`, written by the engine alone.
void WriteSavedGame(const QByteArray& path, int day) {
  CVTrixDoc game;
  {
    RawDraws draws;
    draws.QuietDay();
    game.m_nLocation = 2;
    game.NewGame();
  }
  game.m_nDay = day;
  std::ostringstream out;
  CArchive archive(out);
  ASSERT_TRUE(game.SerializeGame(archive));
  const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  const std::string bytes = out.str();
  ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  ::close(fd);
}

// One start's world: a home, a runtime folder of mode 0700, no system-wide desktop folders,
// and two saved games beside them.
// Removes a folder and everything in it, whatever the names' bytes (QDir cannot).
int RemoveEntry(const char* path, const struct stat*, int, FTW*) { return ::remove(path); }

struct Scratch {
  ~Scratch() {
    ::chmod(base.constData(), 0700);
    ::nftw(base.constData(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
  }
  Scratch() {
    EXPECT_TRUE(root.isValid());
    base = QFile::encodeName(root.path());
    EXPECT_EQ(::mkdir(Home().constData(), 0700), 0);
    EXPECT_EQ(::mkdir(Run().constData(), 0700), 0);
    WriteSavedGame(Sunday(), 5);
    WriteSavedGame(Monday(), 9);
  }
  QByteArray Path(const char* name) const { return base + '/' + name; }
  QByteArray Home() const { return Path("home"); }
  QByteArray Run() const { return Path("run"); }
  QByteArray Sunday() const { return Path("sunday.vtx"); }
  QByteArray Monday() const { return Path("monday.vtx"); }
  Environment Env() const {
    Environment env = GameEnvironment(Home());
    env["XDG_RUNTIME_DIR"] = Run();
    env["XDG_DATA_DIRS"] = Path("no-system-folders");
    return env;
  }
  QTemporaryDir root;
  QByteArray base;
};

// ---------------------------------------------------------------------------------------------
// The lock of the single-instance socket: whatever stands there that is not a lock of a game
// starting on this machine is left alone; the first game listens, and a second start hands its
// file over, at once.

TEST(HostileStart, WhatHoldsTheSocketLockNeitherHangsNorSplitsTheGame) {
  const struct {
    const char* what;
    std::function<void(const QByteArray& lock, const QByteArray& elsewhere)> make;
  } occupants[] = {
      {"a FIFO", [](const QByteArray& lock, const QByteArray&) {
         ASSERT_EQ(::mkfifo(lock.constData(), 0600), 0);
       }},
      {"a link to a FIFO", [](const QByteArray& lock, const QByteArray& elsewhere) {
         ASSERT_EQ(::mkfifo(elsewhere.constData(), 0600), 0);
         ASSERT_EQ(::symlink(elsewhere.constData(), lock.constData()), 0);
       }},
      {"a folder", [](const QByteArray& lock, const QByteArray&) {
         ASSERT_EQ(::mkdir(lock.constData(), 0700), 0);
       }},
      {"a fresh lock naming another machine", [](const QByteArray& lock, const QByteArray&) {
         WriteFile(QFile::decodeName(lock), "4242\nvantorix\nanother-machine.example\n");
       }},
  };
  for (const auto& occupant : occupants) {
    SCOPED_TRACE(occupant.what);
    Scratch s;
    const QByteArray lock = s.Run() + "/vantorix.socket.lock";
    occupant.make(lock, s.Path("elsewhere"));
    const std::string kind = KindAt(lock);

    GameProcess first(VTRIX_GAME_PROGRAM, {s.Sunday()}, s.base, s.Env());
    ASSERT_TRUE(first.WaitFor(kOpened)) << "the first game never showed its game:\n"
                                        << first.Output().toStdString();
    GameProcess second(VTRIX_GAME_PROGRAM, {s.Monday()}, s.base, s.Env());
    EXPECT_EQ(second.WaitForEnd(), 0) << "the second start did not hand its file over:\n"
                                      << second.Output().toStdString();
    EXPECT_TRUE(first.WaitFor(kAsked + s.Monday())) << first.Output().toStdString();
    EXPECT_EQ(KindAt(lock), kind) << "what stood at the lock is left alone";
    EXPECT_EQ(first.EndWith(SIGTERM), 0);
  }
}

// ---------------------------------------------------------------------------------------------
// The socket's own path: only a socket left by a game that ended is ever cleared. Anything else
// stays, and each start runs in a window of its own, saying why.

// A program of this user's that accepts connections and never answers.
struct SilentListener {
  explicit SilentListener(const QByteArray& path) {
    fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
    EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(::listen(fd, 8), 0);
  }
  ~SilentListener() { ::close(fd); }
  int fd = -1;
};

bool Answers(const QByteArray& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
  const bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return connected;
}

TEST(HostileStart, WhatStandsAtTheSocketIsLeftAloneAndTheGameGoesOn) {
  const struct {
    const char* what;
    std::function<void(const Scratch& s, const QByteArray& socket)> make;
    std::function<void(const Scratch& s, const QByteArray& socket)> check;
  } occupants[] = {
      {"the player's notes",
       [](const Scratch&, const QByteArray& socket) { WriteFile(QFile::decodeName(socket), "notes\n"); },
       [](const Scratch&, const QByteArray& socket) { EXPECT_EQ(ReadBytes(socket), "notes\n"); }},
      {"a link to the player's file",
       [](const Scratch& s, const QByteArray& socket) {
         WriteFile(QFile::decodeName(s.Path("bashrc")), "export PATH\n");
         ASSERT_EQ(::symlink(s.Path("bashrc").constData(), socket.constData()), 0);
       },
       [](const Scratch& s, const QByteArray& socket) {
         EXPECT_EQ(KindAt(socket), "link");
         EXPECT_EQ(ReadBytes(s.Path("bashrc")), "export PATH\n");
       }},
      {"a folder",
       [](const Scratch&, const QByteArray& socket) { ASSERT_EQ(::mkdir(socket.constData(), 0700), 0); },
       [](const Scratch&, const QByteArray& socket) { EXPECT_EQ(KindAt(socket), "folder"); }},
  };
  for (const auto& occupant : occupants) {
    SCOPED_TRACE(occupant.what);
    Scratch s;
    const QByteArray socket = s.Run() + "/vantorix.socket";
    occupant.make(s, socket);

    for (const QByteArray& game : {s.Sunday(), s.Monday()}) {
      GameProcess start(VTRIX_GAME_PROGRAM, {game}, s.base, s.Env());
      EXPECT_TRUE(start.WaitFor(kOpened)) << start.Output().toStdString();
      EXPECT_TRUE(start.Output().contains(kOnItsOwn)) << "told why:\n" << start.Output().toStdString();
      EXPECT_EQ(start.EndWith(SIGTERM), 0);
    }
    occupant.check(s, socket);
  }

  // A program that answers there, though not as the game does, keeps its socket.
  Scratch s;
  const QByteArray socket = s.Run() + "/vantorix.socket";
  SilentListener listener(socket);
  GameProcess start(VTRIX_GAME_PROGRAM, {s.Sunday()}, s.base, s.Env());
  EXPECT_TRUE(start.WaitFor(kOpened)) << start.Output().toStdString();
  EXPECT_TRUE(start.Output().contains(kOnItsOwn)) << start.Output().toStdString();
  EXPECT_EQ(KindAt(socket), "socket");
  EXPECT_TRUE(Answers(socket)) << "the listener's socket was taken from it";
  EXPECT_EQ(start.EndWith(SIGTERM), 0);
}

// ---------------------------------------------------------------------------------------------
// A runtime folder that others can write (mode 1777, which the XDG rules forbid) is not used:
// another user listening there first gets nothing.

TEST(HostileStart, ARuntimeFolderOthersCanWriteIsNotUsed) {
  Scratch s;
  if (Root()) {
    ASSERT_EQ(::chmod(s.base.constData(), 0755), 0);   // the other user can reach it
  }
  ASSERT_EQ(::chmod(s.Run().constData(), 01777), 0);
  const QByteArray socket = s.Run() + "/vantorix.socket";

  // The neighbour (uid 65534 when the tests run as root) listens first and reports through a
  // pipe every byte a start sends it, answering as the game would.
  int report[2];
  ASSERT_EQ(::pipe(report), 0);
  const pid_t neighbour = ::fork();
  ASSERT_GE(neighbour, 0);
  if (neighbour == 0) {
    ::close(report[0]);
    if (Root() && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(97);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, socket.constData(), static_cast<size_t>(socket.size()));
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 8) != 0)
      ::_exit(98);
    ::chmod(socket.constData(), 0777);
    if (::write(report[1], "L", 1) != 1) ::_exit(99);
    while (true) {
      const int peer = ::accept(fd, nullptr, nullptr);
      if (peer < 0) continue;
      char buffer[4096];
      const ssize_t n = ::read(peer, buffer, sizeof buffer);
      if (n > 0 && ::write(report[1], buffer, static_cast<size_t>(n)) != n) ::_exit(99);
      if (::write(peer, "1", 1) != 1) ::_exit(99);
      ::close(peer);
    }
  }
  ::close(report[1]);
  char listening = 0;
  ASSERT_EQ(::read(report[0], &listening, 1), 1) << "the neighbour could not listen";

  GameProcess start(VTRIX_GAME_PROGRAM, {s.Monday()}, s.base, s.Env());
  EXPECT_TRUE(start.WaitFor(kOpened)) << "the game did not show its own game:\n"
                                      << start.Output().toStdString();
  EXPECT_TRUE(start.WaitFor("listening for later starts")) << start.Output().toStdString();
  pollfd heard{report[0], POLLIN, 0};
  EXPECT_EQ(::poll(&heard, 1, 0), 0) << "the neighbour was sent the player's file";
  ::kill(neighbour, SIGKILL);
  ::waitpid(neighbour, nullptr, 0);
  ::close(report[0]);

  // The game's own folder instead: under the cache folder, the user's alone.
  const QByteArray folder = s.Home() + "/.cache/Norvessa/vantorix-";
  struct stat st {};
  QByteArray found;
  if (DIR* dir = ::opendir((s.Home() + "/.cache/Norvessa").constData())) {
    while (dirent* entry = ::readdir(dir))
      if (std::strncmp(entry->d_name, "vantorix-", 9) == 0) found = s.Home() + "/.cache/Norvessa/" + entry->d_name;
    ::closedir(dir);
  }
  ASSERT_FALSE(found.isEmpty()) << "no socket folder under " << folder.toStdString();
  ASSERT_EQ(::lstat(found.constData(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(KindAt(found + "/vantorix.socket"), "socket");
  EXPECT_EQ(start.EndWith(SIGTERM), 0);
}

// ---------------------------------------------------------------------------------------------
// A home folder whose name is not UTF-8: settings, the socket and the desktop entry all go into
// it, byte for byte, and nowhere beside it.

TEST(HostileStart, AHomeWhoseNameIsNotUtf8KeepsEveryFileInIt) {
  Scratch s;
  const QByteArray home = s.Path("caf\xe9");
  ASSERT_EQ(::mkdir(home.constData(), 0700), 0);
  Environment env = GameEnvironment(home);
  env["XDG_DATA_DIRS"] = s.Path("no-system-folders");

  GameProcess first(VTRIX_GAME_PROGRAM, {s.Sunday()}, s.base, env);
  ASSERT_TRUE(first.WaitFor(kOpened)) << first.Output().toStdString();
  GameProcess second(VTRIX_GAME_PROGRAM, {s.Monday()}, s.base, env);
  EXPECT_EQ(second.WaitForEnd(), 0) << "not handed over:\n" << second.Output().toStdString();
  EXPECT_TRUE(first.WaitFor(kAsked + s.Monday())) << first.Output().toStdString();
  EXPECT_EQ(first.EndWith(SIGTERM), 0) << first.Output().toStdString();

  EXPECT_EQ(KindAt(home + "/.config/Norvessa/Vantorix.conf"), "file");
  EXPECT_EQ(KindAt(home + "/.local/share/applications/org.norvessa.Vantorix.desktop"), "file");
  EXPECT_EQ(KindAt(home + "/.local/share/mime/packages/org.norvessa.Vantorix.xml"), "file");
  DIR* dir = ::opendir(s.base.constData());
  ASSERT_NE(dir, nullptr);
  while (dirent* entry = ::readdir(dir)) {
    EXPECT_EQ(std::strstr(entry->d_name, "\xef\xbf\xbd"), nullptr)
        << "a folder beside the home: " << entry->d_name;
  }
  ::closedir(dir);
}

// ---------------------------------------------------------------------------------------------
// The History window's module and the sounds come only from the program's own folders. A copy
// of this test program stands in a folder whose name is not UTF-8 (where Qt knows no folder for
// the program) and is started from a folder where "../lib/vantorix" holds a planted module.

class HistoryChild : public Screen {};

// Run by the test below in the copy: shows the History window and says whether it came, and
// which sound file it would play.
TEST_F(HistoryChild, DISABLED_ShowsTheHistoryWindow) {
  const QByteArray out = qgetenv("VTRIX_CHILD_OUT");
  if (out.isEmpty()) GTEST_SKIP() << "run by the test below";
  RawDraws draws;
  draws.QuietDay();
  StartGame(0);
  view.OnHistory();
  QByteArray said = view.HistoryWindow() ? "shown\n" : "not shown\n";
  said += vtrix::EncodeFileName(vtrix::ui::FindSoundFile(vtrix::ui::SoundPath(vtrix::ui::GameSound::Dump)));
  WriteFile(QFile::decodeName(out), said);
}

TEST(HostileStart, TheHistoryModuleAndSoundsComeOnlyFromTheProgramsOwnFolders) {
  const QByteArray self = QFile::encodeName(QCoreApplication::applicationFilePath());
  const QByteArray selfFolder = self.left(self.lastIndexOf('/'));
  for (const bool genuineBeside : {false, true}) {
    SCOPED_TRACE(genuineBeside ? "the module and sounds beside the program"
                               : "nothing beside the program");
    Scratch s;
    const QByteArray bin = s.Path("b\xff");
    ASSERT_EQ(::mkdir(bin.constData(), 0755), 0);
    ASSERT_TRUE(PlaceProgram(self, bin + "/vtrix_ui_tests"));
    if (genuineBeside) {
      ASSERT_TRUE(PlaceProgram(selfFolder + "/vantorix-history.so", bin + "/vantorix-history.so"));
      ASSERT_EQ(::mkdir((bin + "/Sounds").constData(), 0755), 0);
      ASSERT_TRUE(PlaceProgram(selfFolder + "/Sounds/dump.wav", bin + "/Sounds/dump.wav"));
    }
    // What another user planted where the current folder (a shared one, far from the
    // program's) leads.
    const QByteArray shared = s.Path("shared/run");
    const QByteArray planted = s.Path("shared/lib/vantorix/vantorix-history.so");
    ASSERT_TRUE(QDir().mkpath(QFile::decodeName(s.Path("shared/lib/vantorix"))));
    ASSERT_TRUE(QDir().mkpath(QFile::decodeName(shared + "/Sounds")));
    ASSERT_TRUE(PlaceProgram(VTRIX_PLANTED_MODULE, planted));
    WriteFile(QFile::decodeName(shared + "/Sounds/dump.wav"), "RIFF planted");
    if (Root()) {
      ASSERT_EQ(::chown(planted.constData(), 65534, 65534), 0);
    }

    Environment env = s.Env();
    env["VTRIX_PLANTED_MARK"] = s.Path("planted-code-ran");
    env["VTRIX_CHILD_OUT"] = s.Path("out");
    GameProcess child(bin + "/vtrix_ui_tests",
                      {"--gtest_also_run_disabled_tests",
                       "--gtest_filter=HistoryChild.DISABLED_ShowsTheHistoryWindow"},
                      shared, env);
    EXPECT_EQ(child.WaitForEnd(90000), 0) << child.Output().toStdString();
    EXPECT_EQ(KindAt(s.Path("planted-code-ran")), "") << "the planted module's code ran:\n"
                                                      << child.Output().toStdString();
    const QList<QByteArray> said = ReadBytes(s.Path("out")).split('\n');
    EXPECT_EQ(said.value(0), genuineBeside ? "shown" : "not shown");
    const QByteArray sound = said.value(1);
    EXPECT_FALSE(sound.contains("shared")) << sound.toStdString();
    EXPECT_TRUE(sound.isEmpty() || sound.startsWith('/')) << sound.toStdString();
    if (genuineBeside) {
      EXPECT_EQ(sound, bin + "/Sounds/dump.wav");
    }
  }
}

}  // namespace
}  // namespace vtrix_ui_test
