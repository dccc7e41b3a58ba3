// One running game per user: the game itself, started a second time, hands its file to the
// game already listening (played here by the test) and ends with 0.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cstring>
#include <memory>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "ScreenFixture.h"
#include "SingleInstance.h"

namespace vtrix_ui_test {
namespace {

using vtrix::ui::SingleInstance;

class SecondStart : public ::testing::Test {
 protected:
  // The "games" folder is the start folder and the home of the files named in the second start.
  SecondStart() { EXPECT_TRUE(QDir(m_run.path()).mkpath(QStringLiteral("games"))); }

  // The socket lies in the folder that the second game is given as XDG_RUNTIME_DIR.
  QString Socket() const { return m_run.filePath(QStringLiteral("vantorix.socket")); }

  // This test as the running game.
  void Listen() {
    // handedOver starts true, so the ASSERT_FALSE proves HandOverOrListen set it; no file is
    // passed.
    bool handedOver = true;
    m_first = SingleInstance::HandOverOrListen(Socket(), {}, &handedOver);
    ASSERT_FALSE(handedOver);
    ASSERT_TRUE(m_first && m_first->Listening());
    // Every request arrives as a path, an empty one when no file was named, and is kept for the
    // checks.
    QObject::connect(m_first.get(), &SingleInstance::openRequested,
                     [this](const QString& file) { m_asked.push_back(file); });
  }

  // The game started again with `arguments` from `folder`, in this test's session; answered
  // from this test's event loop. Returns its exit code.
  int RunSecondGame(const QStringList& arguments, const QString& folder) {
    QProcess game;
    // Config and data folders lie in the temporary folder, so the second game touches none of the
    // user's files, and the offscreen platform lets it run without a display.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_run.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_run.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), m_run.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    game.setProcessEnvironment(env);
    // A relative file name given to the second game resolves against this folder, as in the
    // "tuesday night.vtx" case.
    game.setWorkingDirectory(folder);
    game.setProcessChannelMode(QProcess::ForwardedChannels);
    game.start(QStringLiteral(VTRIX_GAME_PROGRAM), arguments);
    EXPECT_TRUE(game.waitForStarted());
    // The listener in this process only answers while its events run, so the wait alternates 10 ms
    // of events with 10 ms of waiting for the child; a plain blocking wait would leave the second
    // game unanswered.
    while (game.state() != QProcess::NotRunning) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
      game.waitForFinished(10);
    }
    // One more pass delivers a request that arrived just as the child ended, before m_asked is
    // checked.
    QCoreApplication::processEvents();
    // exitCode only has meaning after a normal exit, so that is checked first.
    EXPECT_EQ(game.exitStatus(), QProcess::NormalExit);
    return game.exitCode();
  }

  QTemporaryDir m_run;
  std::unique_ptr<SingleInstance> m_first;
  std::vector<QString> m_asked;
};

TEST_F(SecondStart, HandsItsFileToTheRunningGameAndEnds) {
  Listen();
  const QString games = m_run.filePath(QStringLiteral("games"));
  const struct {
    const char* what;
    QStringList arguments;
    QString asked;
  } cases[] = {
      {"a file by its whole path", {games + QStringLiteral("/monday.vtx")},
       games + QStringLiteral("/monday.vtx")},
      {"a file named from the folder it was started in", {QStringLiteral("tuesday night.vtx")},
       games + QStringLiteral("/tuesday night.vtx")},
      {"no file: the window only comes forward", {}, QString()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    m_asked.clear();
    // Each start must end with 0 and deliver exactly one request: the whole path, the name joined
    // to the start folder, or an empty path.
    EXPECT_EQ(RunSecondGame(c.arguments, games), 0);
    ASSERT_EQ(m_asked.size(), 1u);
    EXPECT_EQ(m_asked[0], c.asked);
  }
}

TEST_F(SecondStart, TheSocketOfAGameThatCrashedIsTakenOver) {
  // A socket bound and never cleaned up, as a killed game leaves it.
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const QByteArray path = QFile::encodeName(Socket());
  // sun_path needs room for the terminating zero, hence strictly less; the zeroed address supplies
  // that zero after memcpy.
  ASSERT_LT(static_cast<std::size_t>(path.size()), sizeof address.sun_path);
  std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ::close(fd);
  ASSERT_TRUE(QFile::exists(Socket()));

  Listen();
  EXPECT_EQ(RunSecondGame({QStringLiteral("friday.vtx")}, m_run.path()), 0);
  ASSERT_EQ(m_asked.size(), 1u);
  EXPECT_EQ(m_asked[0], m_run.filePath(QStringLiteral("friday.vtx")));
}

TEST_F(SecondStart, OnlyTheUserMayReachTheRunningGame) {
  Listen();
  QFileInfo socket(Socket());
  // No group or other read or write bit may be set on the socket.
  EXPECT_EQ(socket.permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup |
                                    QFile::WriteGroup),
            QFile::Permissions());
}

// The running game's side: the file opens as File > Open opens it.
TEST_F(Screen, AFileFromASecondStartOpensAsFileOpenWould) {
  RawDraws draws;
  draws.QuietDay();
  StartGame(0);
  doc.m_nCash = 12345;
  const QString path = m_dir.filePath(QStringLiteral("game.vtx"));
  // saveAnswer stands in for the path the save dialog returns.
  saveAnswer = path;
  view.OnSave();
  ASSERT_TRUE(QFile::exists(path));
  draws.QuietDay();
  JetTo(2);
  ASSERT_NE(doc.m_nDay, 1);

  // Minimized first, so that not being minimized afterwards shows the window was brought forward.
  frame.showMinimized();
  keepAnswers.push_back(vtrix::ui::KeepGameChoice::Discard);   // the Jet since the save
  app.OpenFromSecondStart(path);
  EXPECT_FALSE(frame.isMinimized()) << "the window comes forward";
  EXPECT_EQ(doc.m_nDay, 1);
  EXPECT_EQ(doc.m_nCash, 12345);
  EXPECT_EQ(view.m_strPathName, path);
  EXPECT_EQ(openAsks, 0) << "no file chooser";
  // The Discard answer is used up only if the game asked about the day played since the save.
  EXPECT_TRUE(keepAnswers.empty()) << "the game in progress was asked about";
  EXPECT_TRUE(messages.empty()) << QStringList(messages.begin(), messages.end()).join('|');
}

}  // namespace
}  // namespace vtrix_ui_test
