// A saved game of another version turns into a new game in the first district, with its own
// first day: if that day's chase kills the player, the game ends at once as any game does,
// instead of leaving a dead player on the screen (whose game could be saved but never opened).
#include <QFile>

#include <algorithm>

#include "ScreenFixture.h"

namespace vtrix_ui_test {
namespace {

using ForeignFile = Screen;

TEST_F(ForeignFile, ANewGameOfAnotherVersionThatKillsOnItsFirstDayEndsAtOnce) {
  const QString path = m_dir.filePath(QStringLiteral("future.vtx"));
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("\x00\x00\x00\x40", 4) + QByteArray(300, '\x01'));   // version 2.0
  }
  // Four cops on the first day; each round the run fails and all four hit for 4.
  RawDraws draws;
  draws.Then(0, 100, 99).Then(0, 100, 99).Then(1, 5, 4);
  for (int round = 0; round < 7; ++round) {
    draws.Then(0, 100, 99).Then(0, 100, 0);
    for (int cop = 0; cop < 4; ++cop) draws.Then(0, 5, 4);
  }
  ChaseRounds(7, "runButton");
  ExpectGameEnd();
  openAnswer = path;
  view.OnOpen();

  EXPECT_EQ(doc.m_nHealth, 0);
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.front(), "Incorrect version or bad file.  Starting a new game....");
  EXPECT_NE(std::find(messages.begin(), messages.end(), "You kick ass!  You rank number 1"),
            messages.end());
  EXPECT_EQ(doc.m_bGameOver, 1);
  EXPECT_EQ(exitCode, 1) << "the new-game dialog offered Exit after the finished game";
}

}  // namespace
}  // namespace vtrix_ui_test
