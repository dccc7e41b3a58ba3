// The game ended from outside (SIGTERM from `kill` or a logout, SIGHUP from a closed terminal):
// a game at stake is kept beside the settings and offered at the next start, never lost. The
// signals are real ones, sent to a real process running the game's screens.
#include <QCoreApplication>
#include <QDialog>
#include <QEventLoop>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <csignal>

#include <gtest/gtest.h>

#include "FileBytes.h"
#include "GameChanges.h"
#include "GameProcess.h"
#include "ScreenFixture.h"
#include "SignalWatch.h"
#include "UserFolders.h"

namespace vtrix_ui_test {
namespace {

class EndedChild : public Screen {};

// Run by the test below: a game (changed, or not) on the screen, perhaps a dialog open, then
// the event loop until a signal ends the process.
TEST_F(EndedChild, DISABLED_PlaysUntilEnded) {
  const QByteArray ready = qgetenv("VTRIX_CHILD_READY");
  if (ready.isEmpty()) GTEST_SKIP() << "run by the test below";
  const QByteArray how = qgetenv("VTRIX_CHILD_HOW");
  const auto watch = vtrix::ui::EndOnSignals([this] { return &app; });
  if (how != "opening picture") {
    RawDraws draws;
    draws.QuietDay();
    StartGame(0);
    draws.QuietDay();
    JetTo(3);
    ASSERT_TRUE(view.GameAtStake());
    // The game as a save would write it now.
    ASSERT_TRUE(view.KeepGameAt(QFile::decodeName(qgetenv("VTRIX_CHILD_IMAGE")), nullptr));
  }
  // A first start: nothing has been written to the settings yet, so their folder is not there.
  if (how == "no settings folder yet") {
    ASSERT_TRUE(QDir(m_dir.path()).removeRecursively());
  }
  WriteFile(QFile::decodeName(ready), "ready");
  if (how == "a dialog open") {
    QDialog dialog(&frame);
    dialog.exec();   // not through the answering seam: a real modal loop
  } else {
    QEventLoop loop;
    loop.exec();
  }
  ADD_FAILURE() << "the signal did not end the program";
}

TEST(EndedFromOutside, AGameAtStakeIsKeptForTheNextStart) {
  const struct {
    const char* how;
    int signal;
    bool kept;
  } cases[] = {
      {"a game in play", SIGTERM, true},
      {"a game in play", SIGHUP, true},
      {"a dialog open", SIGTERM, true},
      {"no settings folder yet", SIGTERM, true},
      {"opening picture", SIGTERM, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.how) + ", signal " + std::to_string(c.signal));
    QTemporaryDir scratch;
    const QByteArray base = QFile::encodeName(scratch.path());
    Environment env = GameEnvironment(base);
    env["VTRIX_CHILD_READY"] = base + "/ready";
    env["VTRIX_CHILD_IMAGE"] = base + "/image";
    env["VTRIX_CHILD_HOW"] = c.how;
    env["TMPDIR"] = base;   // the screen fixture's settings folder: found again below
    GameProcess child(QFile::encodeName(QCoreApplication::applicationFilePath()),
                      {"--gtest_also_run_disabled_tests", "--gtest_filter=EndedChild.DISABLED_PlaysUntilEnded"},
                      base, env);
    QElapsedTimer clock;
    clock.start();
    while (!QFile::exists(scratch.filePath(QStringLiteral("ready"))) && child.Running() &&
           clock.elapsed() < 60000)
      child.WaitFor("never said", 50);
    ASSERT_TRUE(QFile::exists(scratch.filePath(QStringLiteral("ready")))) << child.Output().toStdString();
    EXPECT_EQ(child.EndWith(c.signal), 0) << child.Output().toStdString();

    // The settings of the child's screen fixture are in a folder of its own under TMPDIR.
    QStringList kept;
    for (const QString& folder : QDir(scratch.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
      for (const QString& file : QDir(scratch.filePath(folder)).entryList({QStringLiteral("*-recovered.vtx")}))
        kept << scratch.filePath(folder + QLatin1Char('/') + file);
    if (!c.kept) {
      EXPECT_TRUE(kept.isEmpty()) << kept.join(' ').toStdString();
      continue;
    }
    ASSERT_EQ(kept.size(), 1) << child.Output().toStdString();
    EXPECT_EQ(Contents(kept[0]), Contents(scratch.filePath(QStringLiteral("image"))));
    EXPECT_EQ(QFileInfo(kept[0]).permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
  }
}

// The next start offers the kept game: Yes carries on with it, as a game without a name that
// quitting asks about; No gives it up. Either way it is asked once.
class RecoveredGame : public Screen {
 protected:
  QString Kept() const { return app.RecoveryFile(); }
  // A game kept as the signal keeps it, by a game of the same settings.
  QByteArray KeepAGame() {
    RawDraws draws;
    draws.QuietDay();
    StartGame(0);
    draws.QuietDay();
    JetTo(5);
    const QByteArray image = QByteArray::fromStdString(vtrix::SavedGameImage(doc));
    EXPECT_TRUE(view.KeepGameAt(Kept(), nullptr));
    return image;
  }
};

TEST_F(RecoveredGame, IsOfferedAtTheNextStartAndCarriedOnWithOrGivenUp) {
  ASSERT_FALSE(Kept().isEmpty());
  for (const bool carryOn : {true, false}) {
    SCOPED_TRACE(carryOn ? "carried on with" : "given up");
    // The game on the screen (the one recovered before) is given up for a new one.
    if (view.GameAtStake()) keepAnswers = {vtrix::ui::KeepGameChoice::Discard};
    const QByteArray image = KeepAGame();
    // ... and again for the kept one.
    keepAnswers = {vtrix::ui::KeepGameChoice::Discard};
    questions.clear();
    answers = {carryOn};
    app.OfferRecoveredGame();
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_TRUE(questions[0].startsWith(QStringLiteral("Vantorix was ended while a game was in progress")));
    EXPECT_FALSE(vtrix::Exists(Kept())) << "asked once";
    if (carryOn) {
      EXPECT_EQ(QByteArray::fromStdString(vtrix::SavedGameImage(doc)), image);
      EXPECT_EQ(view.m_strPathName, QStringLiteral("Vantorix")) << "Save asks where it goes";
      EXPECT_TRUE(view.GameAtStake());
    }
    app.OfferRecoveredGame();
    EXPECT_EQ(questions.size(), 1u) << "nothing more to offer";
    keepAnswers.clear();
  }
}

}  // namespace
}  // namespace vtrix_ui_test
