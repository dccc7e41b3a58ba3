// Another running game holds the settings' lock at the moment this game ends: the window goes
// on painting under the wait cursor (its close box held meanwhile), and the score is stored
// once the other game lets go, or the player is told it could not be.
#include <QCoreApplication>
#include <QCursor>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include "FileBytes.h"
#include "FileLock.h"
#include "HighScores.h"
#include "ScreenFixture.h"
#include "SettingsProfile.h"

namespace vtrix_ui_test {
namespace {

// The other game, in a process of its own: this program run again with the test below. It takes
// the lock as any game does, says so, and holds it until told to let go (or for at most
// VTRIX_HOLD_MS, so that nothing is left running).
TEST(LockHolder, DISABLED_HoldsTheLock) {
  const QString lockPath = qEnvironmentVariable("VTRIX_HOLD_LOCK");
  if (lockPath.isEmpty()) GTEST_SKIP() << "run by the tests below";
  vtrix::FileLock lock(lockPath);
  ASSERT_EQ(lock.TryLock(), vtrix::FileLock::State::Locked) << lock.Why().toStdString();
  WriteFile(qEnvironmentVariable("VTRIX_HOLD_READY"), {});
  const QString release = qEnvironmentVariable("VTRIX_HOLD_RELEASE");
  QDeadlineTimer deadline(qEnvironmentVariableIntValue("VTRIX_HOLD_MS"));
  while (!QFile::exists(release) && !deadline.hasExpired()) QThread::msleep(2);
}

class OtherGame {
 public:
  OtherGame(const QString& lock, const QString& dir, int holdMs)
      : m_ready(dir + QStringLiteral("/holder.ready")), m_release(dir + QStringLiteral("/holder.release")) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VTRIX_HOLD_LOCK"), lock);
    env.insert(QStringLiteral("VTRIX_HOLD_READY"), m_ready);
    env.insert(QStringLiteral("VTRIX_HOLD_RELEASE"), m_release);
    env.insert(QStringLiteral("VTRIX_HOLD_MS"), QString::number(holdMs));
    m_process.setProcessEnvironment(env);
    m_process.setProcessChannelMode(QProcess::ForwardedChannels);
    m_process.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_also_run_disabled_tests"),
                     QStringLiteral("--gtest_filter=LockHolder.DISABLED_HoldsTheLock")});
    EXPECT_TRUE(m_process.waitForStarted());
    while (!QFile::exists(m_ready) && m_process.state() == QProcess::Running) QThread::msleep(2);
    EXPECT_TRUE(QFile::exists(m_ready)) << "the other game never took the lock";
  }
  ~OtherGame() {
    LetGo();
    m_process.waitForFinished(-1);
    EXPECT_EQ(m_process.exitCode(), 0);
  }
  void LetGo() {
    if (!QFile::exists(m_release)) WriteFile(m_release, {});
  }

 private:
  QString m_ready;
  QString m_release;
  QProcess m_process;
};

bool WaitCursorShown() {
  const QCursor* cursor = QGuiApplication::overrideCursor();
  return cursor != nullptr && cursor->shape() == Qt::WaitCursor;
}

struct HolderCase {
  const char* what;
  bool letsGo;   // during the wait, else only after the game has given up on it
};

class AnotherGameHoldsTheLock : public Screen, public ::testing::WithParamInterface<HolderCase> {
 protected:
  QString Ini() const { return m_dir.filePath(QStringLiteral("vantorix.ini")); }
};

TEST_P(AnotherGameHoldsTheLock, TheWindowGoesOnAndThePlayerHearsTheOutcome) {
  const HolderCase& c = GetParam();
  m_profile.WriteInt("Preferences", "PlaySound", 1);
  ASSERT_TRUE(m_profile.Sync());
  const QByteArray before = Contents(Ini());
  // Held well past the longest wait unless let go.
  OtherGame other(Ini() + QStringLiteral(".lock"), m_dir.path(), SettingsProfile::kLockWaitMs * 3);

  // The window's own timers run while the game waits for the lock.
  int ticksWhileWaiting = 0;
  bool closedWhileWaiting = false;
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, [&] {
    if (!WaitCursorShown()) return;
    if (++ticksWhileWaiting == 1) closedWhileWaiting = frame.close();
    if (ticksWhileWaiting == 5 && c.letsGo) other.LetGo();
  });
  tick.start(5);

  RawDraws draws;
  draws.QuietDay();
  StartGame(0);
  doc.m_nDay = doc.m_nNumDays;
  doc.m_nNetWorth = 50000;
  ExpectGameEnd("Vic");
  view.FinishGame();
  tick.stop();

  EXPECT_GE(ticksWhileWaiting, 5) << "the window stood still while the lock was held";
  EXPECT_FALSE(closedWhileWaiting) << "the close box acted in the middle of the game's end";
  EXPECT_TRUE(frame.isVisible());
  EXPECT_FALSE(WaitCursorShown()) << "the wait cursor is taken off again";
  SettingsProfile reread(Ini());
  if (c.letsGo) {
    ASSERT_EQ(messages.size(), 1u) << QStringList(messages.begin(), messages.end()).join('|');
    EXPECT_EQ(messages[0], "You kick ass!  You rank number 1");
    ASSERT_FALSE(ReadHighScores(reread).empty());
    EXPECT_EQ(ReadHighScores(reread).front().Name, "Vic");
  } else {
    ASSERT_EQ(messages.size(), 2u) << QStringList(messages.begin(), messages.end()).join('|');
    EXPECT_EQ(messages[0], "You kick ass!  You rank number 1");
    EXPECT_EQ(messages[1], QStringLiteral("The settings file \"%1\" cannot be written.\n")
                                   .arg(QDir::toNativeSeparators(Ini())) +
                               "Your high score is kept only until you quit.");
    EXPECT_EQ(Contents(Ini()), before);
    EXPECT_EQ(ReadHighScores(m_profile).front().Name, "Vic") << "held for this run";
  }
}

INSTANTIATE_TEST_SUITE_P(
    SettingsWait, AnotherGameHoldsTheLock,
    ::testing::Values(HolderCase{"LetsGoDuringTheWait", true}, HolderCase{"KeepsItPastTheWait", false}),
    [](const ::testing::TestParamInfo<HolderCase>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace vtrix_ui_test
