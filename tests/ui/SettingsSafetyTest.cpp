// The settings file under what a player's machine does to it: a full disk or a file-size limit
// at the end of a game, several games ending at once, and files left in odd states. Each case
// runs the store in real processes of its own, since two stores in one process could hide what
// the other wrote.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "FileBytes.h"
#include "FullDisk.h"
#include "HighScores.h"
#include "ScreenFixture.h"
#include "Session.h"
#include "SettingsProfile.h"
#include "VTrixDoc.h"

namespace vtrix_ui_test {
namespace {

QByteArray ReadAll(const QString& path) { return Contents(path); }

void Touch(const QString& path) { WriteFile(path, {}); }

// Ranks the game's result as its end does: the text told, and whether the table was stored.
std::string RecordHighScoreStored(CVTrixDoc& doc, bool* stored) {
  const GameEnd end = RecordGameEnd(doc);
  *stored = end.stored;
  return end.message;
}

// A settings file as a player's looks after some games: options, a window place and a table
// of `scores` entries, each name padded to `nameLength` characters.
void WriteSettings(const QString& path, int scores, int nameLength = 8) {
  SettingsProfile profile(path);
  CVTrixDoc doc(&profile);
  doc.m_nEscapeProb = 55;
  doc.SavePreferences();
  for (int i = 1; i <= scores; ++i) {
    const std::string section = "HiScores\\" + std::to_string(i);
    profile.WriteString(section, "Name", std::string(static_cast<size_t>(nameLength), 'a' + i % 26));
    profile.WriteInt(section, "Money", 100000 - i * 1000);
    profile.WriteString(section, "Alive", "Yes");
  }
  ASSERT_TRUE(profile.Sync());
}

// ---------------------------------------------------------------------------------------------
// The other process. The parent runs this program again with the test below and the
// environment saying what to do; it is disabled so that a normal run never sees it.

TEST(SettingsChild, DISABLED_EndsAGame) {
  const QString ini = qEnvironmentVariable("VTRIX_CHILD_INI");
  if (ini.isEmpty()) GTEST_SKIP() << "run by the tests below";
  SettingsProfile profile(ini);
  CVTrixDoc doc(&profile);
  // Everyone started; now all end their games at once.
  if (const QString ready = qEnvironmentVariable("VTRIX_CHILD_READY"); !ready.isEmpty()) {
    Touch(ready);
    const QString go = qEnvironmentVariable("VTRIX_CHILD_GO");
    while (!QFile::exists(go)) QThread::usleep(200);
  }
  bool stored = false;
  QString result;
  if (qEnvironmentVariable("VTRIX_CHILD_ACTION") == QLatin1String("option")) {
    profile.WriteInt("Preferences", "PlaySound", 0);
    stored = profile.Sync();
  } else {
    doc.m_strPlayerName = qEnvironmentVariable("VTRIX_CHILD_NAME").toStdString();
    doc.m_nNetWorth = qEnvironmentVariable("VTRIX_CHILD_MONEY").toInt();
    result = QString::fromStdString(RecordHighScoreStored(doc, &stored));
  }
  QFile out(qEnvironmentVariable("VTRIX_CHILD_OUT"));
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write((stored ? "stored\n" : "not stored\n") + result.toUtf8());
}

struct ChildGame {
  QString action = QStringLiteral("rank");
  QString name;
  int money = 0;
  // Runs in the child between fork and exec: a file-size limit, another user.
  std::function<void()> inChild;
};

class SettingsProcesses : public ::testing::Test {
 protected:
  QString Ini() const { return m_dir.filePath(QStringLiteral("Norvessa/Vantorix.conf")); }
  QString Out(int i) const { return m_dir.filePath(QStringLiteral("out%1").arg(i)); }

  // Starts the games; with `together`, each waits until all have read the settings.
  void Start(const std::vector<ChildGame>& games, bool together) {
    const QString go = m_dir.filePath(QStringLiteral("go"));
    for (std::size_t i = 0; i < games.size(); ++i) {
      QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
      env.insert(QStringLiteral("VTRIX_CHILD_INI"), Ini());
      env.insert(QStringLiteral("VTRIX_CHILD_ACTION"), games[i].action);
      env.insert(QStringLiteral("VTRIX_CHILD_NAME"), games[i].name);
      env.insert(QStringLiteral("VTRIX_CHILD_MONEY"), QString::number(games[i].money));
      env.insert(QStringLiteral("VTRIX_CHILD_OUT"), Out(static_cast<int>(i)));
      if (together) {
        env.insert(QStringLiteral("VTRIX_CHILD_READY"), Out(static_cast<int>(i)) + ".ready");
        env.insert(QStringLiteral("VTRIX_CHILD_GO"), go);
      }
      auto process = std::make_unique<QProcess>();
      process->setProcessEnvironment(env);
      process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
      if (games[i].inChild) process->setChildProcessModifier(games[i].inChild);
      process->start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--gtest_also_run_disabled_tests"),
                      QStringLiteral("--gtest_filter=SettingsChild.DISABLED_EndsAGame")});
      ASSERT_TRUE(process->waitForStarted());
      m_children.push_back(std::move(process));
    }
    if (!together) return;
    for (std::size_t i = 0; i < games.size(); ++i) {
      while (!QFile::exists(Out(static_cast<int>(i)) + ".ready")) {
        ASSERT_EQ(m_children[i]->state(), QProcess::Running) << "game " << i << " ended early";
        QThread::msleep(5);
      }
    }
    Touch(go);
  }

  // What each game said: "stored" or "not stored", then its result text.
  std::vector<QStringList> Finish() {
    std::vector<QStringList> said;
    for (std::size_t i = 0; i < m_children.size(); ++i) {
      EXPECT_TRUE(m_children[i]->waitForFinished(-1));
      EXPECT_EQ(m_children[i]->exitCode(), 0) << "game " << i;
      said.push_back(QString::fromUtf8(ReadAll(Out(static_cast<int>(i)))).split(QLatin1Char('\n')));
    }
    m_children.clear();
    return said;
  }

  QTemporaryDir m_dir;
  std::vector<std::unique_ptr<QProcess>> m_children;
};

// ---------------------------------------------------------------------------------------------
// A write that cannot land leaves the earlier file as it was, for small files (which fit in
// one buffered write) and large ones alike.

TEST_F(SettingsProcesses, AGameEndUnderAFileSizeLimitKeepsTheEarlierFile) {
  const struct {
    const char* what;
    int nameLength;
    rlim_t limit;
  } cases[] = {
      {"a small file, the limit under its size", 8, 400},
      {"a large file, the limit half its size", 8000, 24 * 1024},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QFile::remove(Ini());
    WriteSettings(Ini(), 5, c.nameLength);
    const QByteArray before = ReadAll(Ini());
    ASSERT_GT(static_cast<rlim_t>(before.size()), c.limit);

    const rlim_t limit = c.limit;
    Start({{QStringLiteral("rank"), QStringLiteral("Vic"), 999999,
            [limit] { vtrix_test::LimitFileSizeInChild(limit, SIG_DFL); }}},
          false);
    const auto said = Finish();
    EXPECT_EQ(said[0].value(0), "not stored") << "the player is told";
    EXPECT_EQ(ReadAll(Ini()), before);
  }
}

// A file system that is full, as a real disk is (root only).
TEST_F(SettingsProcesses, AGameEndOnAFullDiskKeepsTheEarlierFileAndSaysWhy) {
  for (const int nameLength : {8, 3000}) {
    SCOPED_TRACE(nameLength);
    vtrix_test::SmallTmpfs disk(256);
    if (!disk.Ok()) GTEST_SKIP() << disk.Reason();
    const QString ini = disk.FilePath(QStringLiteral("Vantorix.conf"));
    WriteSettings(ini, 8, nameLength);
    const QByteArray before = ReadAll(ini);
    // Nearly full: one block left, which the lock takes.
    const QString reserve = disk.FilePath(QStringLiteral("reserve"));
    {
      QFile file(reserve);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      ASSERT_EQ(file.write(QByteArray(4096, 'r')), 4096);
    }
    ASSERT_TRUE(disk.Fill());
    ASSERT_TRUE(QFile::remove(reserve));

    SettingsProfile profile(ini);
    CVTrixDoc doc(&profile);
    doc.m_strPlayerName = "Vic";
    doc.m_nNetWorth = 999999;
    bool stored = true;
    EXPECT_EQ(RecordHighScoreStored(doc, &stored), "You kick ass!  You rank number 1");
    EXPECT_FALSE(stored);
    EXPECT_EQ(profile.Problem(), "No space left on device");
    EXPECT_EQ(ReadHighScores(profile).front().Name, "Vic") << "held for this run";
    EXPECT_EQ(ReadAll(ini), before);
  }
}

// ---------------------------------------------------------------------------------------------
// Games ending at the same moment keep every score that ranks, once each, and the options
// another game wrote meanwhile.

TEST_F(SettingsProcesses, GamesEndingTogetherKeepEveryScoreThatRanks) {
  WriteSettings(Ini(), 4);   // 99000, 98000, 97000, 96000
  std::vector<ChildGame> games;
  for (int i = 0; i < 11; ++i) {
    // Interleaved with the stored scores; the lowest two are pushed out by the rest.
    games.push_back({QStringLiteral("rank"), QStringLiteral("P%1").arg(i), 99500 - i * 700, {}});
  }
  games.push_back({QStringLiteral("option"), {}, 0, {}});
  Start(games, true);
  const auto said = Finish();
  for (std::size_t i = 0; i < said.size(); ++i) EXPECT_EQ(said[i].value(0), "stored") << i;

  SettingsProfile table(Ini());
  std::vector<int> money;
  QSet<QString> names;
  for (const HighScoreRow& row : ReadHighScores(table)) {
    money.push_back(row.Money);
    EXPECT_FALSE(names.contains(QString::fromStdString(row.Name))) << row.Name << " twice";
    names.insert(QString::fromStdString(row.Name));
  }
  std::vector<int> expected = {99000, 98000, 97000, 96000};
  for (int i = 0; i < 11; ++i) expected.push_back(99500 - i * 700);
  std::sort(expected.rbegin(), expected.rend());
  expected.resize(kHighScoreSlots);
  EXPECT_EQ(money, expected);
  EXPECT_EQ(table.ReadInt("Preferences", "PlaySound", 1), 0) << "the option written meanwhile";
  EXPECT_EQ(table.ReadInt("Preferences\\Cops", "EscapeProb", 0), 55) << "the options before";
}

// A game that read the table at its start, ending after another game has ranked.
namespace {

// Writes the lock file as its holder `pid` would have it, in one step (a new file renamed over
// the old), from a template of the lock file's lines whose first line is the holder's pid.
// Only plain system calls: it runs in forked children of a threaded program.
void HoldLockAs(const char* lock, const char* temp, pid_t pid, const char* rest, size_t restLength) {
  char digits[24];
  int n = 0;
  for (unsigned long v = static_cast<unsigned long>(pid); n == 0 || v > 0; v /= 10)
    digits[n++] = static_cast<char>('0' + v % 10);
  const int fd = ::open(temp, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) _exit(3);
  while (n > 0) {
    if (::write(fd, &digits[--n], 1) != 1) _exit(3);
  }
  if (::write(fd, rest, restLength) != static_cast<ssize_t>(restLength)) _exit(3);
  ::close(fd);
  if (::rename(temp, lock) != 0) _exit(3);
}

}  // namespace

// Two other games hold the lock one after the other, each for less than the wait but together
// for longer: the queue is moving, so this game waits its turn instead of giving up.
TEST_F(SettingsProcesses, AGameEndWaitsWhileTheLockPassesFromGameToGame) {
  WriteSettings(Ini(), 4);
  const QByteArray lock = QFile::encodeName(Ini() + QStringLiteral(".lock"));
  const QByteArray temp = lock + ".next";
  // The lock file's form, taken from a lock of our own: the holder's pid on the first line.
  QByteArray rest;
  {
    QLockFile probe(Ini() + QStringLiteral(".lock"));
    ASSERT_TRUE(probe.tryLock(0));
    rest = ReadAll(Ini() + QStringLiteral(".lock"));
    probe.unlock();
    ASSERT_GT(rest.indexOf('\n'), 0);
    rest = rest.mid(rest.indexOf('\n'));
  }
  constexpr useconds_t kHoldUs = SettingsProfile::kLockWaitMs * 700;   // 0.7 of the wait each

  const pid_t first = ::fork();
  ASSERT_GE(first, 0);
  if (first == 0) {
    HoldLockAs(lock.constData(), temp.constData(), ::getpid(), rest.constData(),
               static_cast<size_t>(rest.size()));
    ::usleep(kHoldUs);
    const pid_t second = ::fork();
    if (second < 0) _exit(4);
    if (second == 0) {
      HoldLockAs(lock.constData(), temp.constData(), ::getpid(), rest.constData(),
                 static_cast<size_t>(rest.size()));
      ::usleep(kHoldUs);
      ::unlink(lock.constData());
      _exit(0);
    }
    int status = 0;
    ::waitpid(second, &status, 0);
    _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 5);
  }
  while (!QFile::exists(QString::fromLocal8Bit(lock))) QThread::msleep(1);

  SettingsProfile profile(Ini());
  CVTrixDoc doc(&profile);
  doc.m_strPlayerName = "Vic";
  doc.m_nNetWorth = 999999;
  bool stored = false;
  RecordHighScoreStored(doc, &stored);
  int status = 0;
  ASSERT_EQ(::waitpid(first, &status, 0), first);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_TRUE(stored) << profile.Problem().toStdString();
  SettingsProfile table(Ini());
  EXPECT_EQ(ReadHighScores(table).front().Name, "Vic");
}

TEST_F(SettingsProcesses, AGameThatStartedEarlierRanksAgainstTheTableAsItIsNow) {
  WriteSettings(Ini(), 1);   // 99000
  SettingsProfile early(Ini());
  CVTrixDoc doc(&early);
  Start({{QStringLiteral("rank"), QStringLiteral("Other"), 150000, {}}}, false);
  EXPECT_EQ(Finish()[0].value(1), "You kick ass!  You rank number 1");

  doc.m_strPlayerName = "Me";
  doc.m_nNetWorth = 120000;
  bool stored = false;
  EXPECT_EQ(RecordHighScoreStored(doc, &stored), "You kick ass!  You rank number 2");
  EXPECT_TRUE(stored);
  SettingsProfile reread(Ini());
  const auto rows = ReadHighScores(reread);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].Name, "Other");
  EXPECT_EQ(rows[1].Name, "Me");
  EXPECT_EQ(rows[2].Money, 99000);
}

// ---------------------------------------------------------------------------------------------
// Odd states of the settings file: the game neither hangs nor loses the file, the store is
// read-only for the run and the player is told once.

class OddSettings : public Screen {
 protected:
  QString Ini() const { return m_dir.filePath(QStringLiteral("vantorix.ini")); }
  QString CannotWrite() const {
    return QStringLiteral("The settings file \"%1\" cannot be written.\n")
        .arg(QDir::toNativeSeparators(Ini()));
  }
  // A new game started on a quiet day and ended at once with `money`.
  void EndGame(RawDraws& draws, const char* name, int money) {
    draws.QuietDay();
    StartGame(0);
    doc.m_nDay = doc.m_nNumDays;
    doc.m_nNetWorth = money;
    ExpectGameEnd(name);
    view.FinishGame();
  }

  // Two games end and the program quits over a lock that `make` has put in the way.
  void ExpectReadOnlyAndToldOnce(const std::function<void(const QString& lock)>& make) {
    RawDraws draws;
    const bool existed = QFile::exists(Ini());
    const QByteArray before = ReadAll(Ini());
    make(Ini() + QStringLiteral(".lock"));
    EndGame(draws, "Vic", 50000);
    EndGame(draws, "Ann", 40000);
    frame.close();
    ASSERT_EQ(messages.size(), 3u) << QStringList(messages.begin(), messages.end()).join('|');
    EXPECT_EQ(messages[0], "You kick ass!  You rank number 1");
    EXPECT_EQ(messages[1], CannotWrite() + "Your high score is kept only until you quit.");
    EXPECT_EQ(messages[2], "You kick ass!  You rank number 2");
    EXPECT_TRUE(m_profile.ReadOnly());
    EXPECT_EQ(QFile::exists(Ini()), existed);
    EXPECT_EQ(ReadAll(Ini()), before);
    EXPECT_EQ(ReadHighScores(m_profile).size(), 2u) << "the table of this run holds both";
  }
};

TEST_F(OddSettings, AFolderAsTheLockMakesTheSettingsReadOnlyAndIsToldOnce) {
  ExpectReadOnlyAndToldOnce([](const QString& lock) { ASSERT_TRUE(QDir().mkdir(lock)); });
}

TEST_F(OddSettings, TheLockOfAGameOnAnotherMachineSharingTheHomeIsWaitedForAWhileOnly) {
  m_profile.WriteInt("Preferences", "PlaySound", 1);
  ASSERT_TRUE(m_profile.Sync());
  ExpectReadOnlyAndToldOnce([](const QString& lock) {
    QFile file(lock);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("4242\nVantorix\nanother-machine.example\n");
  });
}

TEST_F(OddSettings, AFifoInPlaceOfTheSettingsFileIsNeverWaitedOn) {
  ASSERT_EQ(::mkfifo(QFile::encodeName(m_dir.filePath(QStringLiteral("fifo.ini"))).constData(), 0600),
            0);
  // At start: the values read as their defaults.
  SettingsProfile atStart(m_dir.filePath(QStringLiteral("fifo.ini")));
  EXPECT_FALSE(atStart.ReadCleanly());
  EXPECT_EQ(atStart.ReadInt("Preferences", "PlaySound", 7), 7);
  atStart.WriteInt("Preferences", "PlaySound", 0);
  EXPECT_FALSE(atStart.Sync());
  EXPECT_TRUE(atStart.ReadOnly()) << "read-only for the run";
  EXPECT_EQ(atStart.ReadInt("Preferences", "PlaySound", 7), 0) << "held for the run";

  // While the game runs: the game end tells it, and the FIFO stays.
  QFile::remove(Ini());
  ASSERT_EQ(::mkfifo(QFile::encodeName(Ini()).constData(), 0600), 0);
  RawDraws draws;
  EndGame(draws, "Vic", 50000);
  frame.close();
  ASSERT_EQ(messages.size(), 2u) << QStringList(messages.begin(), messages.end()).join('|');
  EXPECT_EQ(messages[1], CannotWrite() + "Your high score is kept only until you quit.");
  EXPECT_TRUE(QFileInfo(Ini()).exists() && !QFileInfo(Ini()).isFile()) << "the FIFO is left alone";
}

// What stands at the lock and is not a lock: never opened, never waited on, never changed. The
// first write (Info > Sound) finds the settings read-only and says so once; a game's end after
// it keeps its score for the run without a word more.
struct NotALockCase {
  const char* what;
  void (*make)(const QByteArray& lock, const QByteArray& elsewhere);
};

class NotALock : public OddSettings, public ::testing::WithParamInterface<NotALockCase> {};

TEST_P(NotALock, IsNeverOpenedNorWaitedOnAndTheGameGoesOn) {
  m_profile.WriteInt("Preferences", "PlaySound", 1);
  ASSERT_TRUE(m_profile.Sync());
  const QByteArray before = ReadAll(Ini());
  const QByteArray lock = QFile::encodeName(Ini() + QStringLiteral(".lock"));
  const QByteArray elsewhere = QFile::encodeName(m_dir.filePath(QStringLiteral("elsewhere")));
  WriteFile(QFile::decodeName(elsewhere), "the player's notes\n");
  GetParam().make(lock, elsewhere);
  struct stat was {};
  ASSERT_EQ(::lstat(lock.constData(), &was), 0);

  app.OnSoundToggle();
  ASSERT_EQ(messages.size(), 1u) << QStringList(messages.begin(), messages.end()).join('|');
  EXPECT_EQ(messages[0], CannotWrite() + "The sound switch holds only until you quit.");
  EXPECT_TRUE(m_profile.ReadOnly());
  RawDraws draws;
  EndGame(draws, "Vic", 50000);
  frame.close();
  ASSERT_EQ(messages.size(), 2u) << QStringList(messages.begin(), messages.end()).join('|');
  EXPECT_EQ(messages[1], "You kick ass!  You rank number 1");

  struct stat is {};
  ASSERT_EQ(::lstat(lock.constData(), &is), 0);
  EXPECT_EQ(is.st_ino, was.st_ino);
  EXPECT_EQ(is.st_mode, was.st_mode);
  EXPECT_EQ(ReadAll(QFile::decodeName(elsewhere)), "the player's notes\n");
  EXPECT_EQ(ReadAll(Ini()), before);
}

INSTANTIATE_TEST_SUITE_P(
    OddSettings, NotALock,
    ::testing::Values(
        NotALockCase{"Fifo",
                     [](const QByteArray& lock, const QByteArray&) {
                       ASSERT_EQ(::mkfifo(lock.constData(), 0600), 0);
                     }},
        NotALockCase{"LinkToAFifo",
                     [](const QByteArray& lock, const QByteArray& elsewhere) {
                       const QByteArray fifo = elsewhere + ".fifo";
                       ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
                       ASSERT_EQ(::symlink(fifo.constData(), lock.constData()), 0);
                     }},
        NotALockCase{"LinkToThePlayersFile",
                     [](const QByteArray& lock, const QByteArray& elsewhere) {
                       ASSERT_EQ(::symlink(elsewhere.constData(), lock.constData()), 0);
                     }},
        NotALockCase{"LinkToADevice",
                     [](const QByteArray& lock, const QByteArray&) {
                       ASSERT_EQ(::symlink("/dev/zero", lock.constData()), 0);
                     }}),
    [](const ::testing::TestParamInfo<NotALockCase>& info) { return std::string(info.param.what); });

// A lock left by a game that died, in a settings folder of another user's (a game once run
// with sudo): it can be neither used nor removed.
TEST_F(SettingsProcesses, AStaleLockInAFolderOfAnotherUserDoesNotHangAGameEnd) {
  WriteSettings(Ini(), 2);
  const QByteArray before = ReadAll(Ini());
  {
    QFile lock(Ini() + QStringLiteral(".lock"));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write("2147483646\nVantorix\n" + QSysInfo::machineHostName().toUtf8() + "\n");
  }
  // The file itself stays writable: only the lock is in the way.
  ASSERT_EQ(::chmod(QFile::encodeName(Ini()).constData(), 0666), 0);
  const QString folder = QFileInfo(Ini()).absolutePath();
  std::function<void()> asOtherUser;
  if (::geteuid() == 0) {
    // The other user writes only what it says back.
    ASSERT_EQ(::chmod(QFile::encodeName(m_dir.path()).constData(), 0777), 0);
    asOtherUser = [] {
      if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(97);
    };
  } else {
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
  }
  Start({{QStringLiteral("rank"), QStringLiteral("Vic"), 999999, asOtherUser}}, false);
  const auto said = Finish();
  ::chmod(QFile::encodeName(folder).constData(), 0755);
  EXPECT_EQ(said[0].value(0), "not stored");
  EXPECT_EQ(said[0].value(1), "You kick ass!  You rank number 1");
  EXPECT_EQ(ReadAll(Ini()), before);
}

}  // namespace
}  // namespace vtrix_ui_test
