// Nothing of a game in progress is lost without a question: New, Open, the close box, Ctrl+Q
// and the start dialog's "Exit" each ask once whether to save a game that has changed since it
// was started, saved or opened; a game just kept, a game that has ended and the opening
// picture ask nothing.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QSettings>

#include "ScreenFixture.h"

namespace vtrix_ui_test {
namespace {

using vtrix::ui::KeepGameChoice;

const QString kQuestion = QStringLiteral("Save the game in progress?");

class KeepGame : public Screen {
 protected:
  KeepGame() {
    // The close box ends no test program: nothing here runs an event loop to quit.
    QApplication::setQuitOnLastWindowClosed(false);
    m_draws.QuietDay();
    StartGame(0);
    kept = m_dir.filePath(QStringLiteral("kept.vtx"));
    EXPECT_TRUE(view.SaveGameFile(kept));
  }
  ~KeepGame() override { QApplication::setQuitOnLastWindowClosed(true); }

  // A day's play the player would not want to lose.
  void PlayADay() {
    const int day = doc.m_nDay;
    m_draws.QuietDay();
    JetTo(doc.m_nLocation == 5 ? 4 : 5);
    ASSERT_EQ(doc.m_nDay, day + 1);
  }

  // The ways out of a game, each done once; true when it went ahead.
 public:
  enum class Way { New, Open, CloseBox, CtrlQ, ExitAfterAnEarlierGame };

 protected:
  bool Leave(Way way) {
    switch (way) {
      case Way::New:
        OnDialog("CNewGameDlg", [](QDialog& d) {
          Child<QListWidget>(d, "districtList")->setCurrentRow(3);
          Click(d, "newGameButton");
          return d.result();
        });
        m_draws.QuietDay();
        view.OnNew();
        return doc.m_nDay == 1 && doc.m_nLocation == 3;
      case Way::Open:
        openAnswer = kept;
        view.OnOpen();
        return doc.m_nDay == 1 && doc.m_nLocation == 0;
      case Way::CloseBox:
        frame.close();
        return !frame.isVisible();
      case Way::CtrlQ:
        frame.m_actExit->trigger();
        return !frame.isVisible();
      case Way::ExitAfterAnEarlierGame:
        doc.m_bGameOver = 1;   // an earlier game ended: the start dialog offers "Exit"
        OnDialog("CNewGameDlg", [](QDialog& d) {
          Click(d, "cancelButton");
          return d.result();
        });
        view.OnNew();
        return exitCode == 1;
    }
    return false;
  }

  QString kept;   // the game as it was saved at its start

 private:
  RawDraws m_draws;
};

const KeepGame::Way kWays[] = {KeepGame::Way::New, KeepGame::Way::Open, KeepGame::Way::CloseBox,
                               KeepGame::Way::CtrlQ, KeepGame::Way::ExitAfterAnEarlierGame};

TEST_F(KeepGame, CancelKeepsTheGameAndDiscardGoesAhead) {
  for (const KeepGameChoice answer : {KeepGameChoice::Cancel, KeepGameChoice::Discard}) {
    for (const Way way : kWays) {
      SCOPED_TRACE(testing::Message() << "way " << int(way) << ", answer " << int(answer));
      frame.show();
      exitCode.reset();
      keepQuestions.clear();
      PlayADay();
      const QString cash = Text("cashValue");
      keepAnswers = {answer};
      const bool wentAhead = Leave(way);
      EXPECT_EQ(keepQuestions, std::vector<QString>{kQuestion});
      EXPECT_EQ(wentAhead, answer == KeepGameChoice::Discard);
      if (answer == KeepGameChoice::Cancel) {
        EXPECT_EQ(doc.m_nDay, 2);
        EXPECT_EQ(doc.m_nLocation, 5);
        EXPECT_EQ(Text("cashValue"), cash);
        EXPECT_TRUE(frame.isVisible());
        EXPECT_FALSE(exitCode.has_value());
      }
      // Back to a day-1 game in the Bronx, kept as it is on file.
      if (doc.m_nDay != 1 || doc.m_nLocation != 0) {
        openAnswer = kept;
        keepAnswers = {KeepGameChoice::Discard};
        view.OnOpen();
      }
      doc.m_bGameOver = 0;
    }
  }
  EXPECT_EQ(saveAsks, 0);
}

TEST_F(KeepGame, SaveWritesTheGameFirstAndAFailedOrCancelledSaveCancels) {
  // Save writes to the game's own file without asking, then the way out goes ahead.
  PlayADay();
  keepAnswers = {KeepGameChoice::Save};
  EXPECT_TRUE(Leave(Way::New));
  EXPECT_EQ(saveAsks, 0);
  openAnswer = kept;
  view.OnOpen();   // the new game is as it started: nothing asked
  EXPECT_EQ(doc.m_nDay, 2) << "the saved file holds the day played";
  EXPECT_EQ(keepQuestions.size(), 1u);

  // Saved over the very file being opened: what opens is the game just saved.
  PlayADay();
  const int day = doc.m_nDay;
  keepAnswers = {KeepGameChoice::Save};
  openAnswer = kept;
  view.OnOpen();
  EXPECT_EQ(doc.m_nDay, day);
  EXPECT_FALSE(view.GameAtStake());
  EXPECT_EQ(keepQuestions.size(), 2u);

  // A game never saved asks for a file; cancelling that chooser cancels the way out.
  PlayADay();
  view.m_strPathName = QStringLiteral("Vantorix");
  keepAnswers = {KeepGameChoice::Save};
  saveAnswer.clear();
  EXPECT_FALSE(Leave(Way::CloseBox));
  EXPECT_EQ(saveAsks, 1);
  EXPECT_TRUE(frame.isVisible());

  // A save that fails is told, and the game stays.
  keepAnswers = {KeepGameChoice::Save};
  saveAnswer = m_dir.filePath(QStringLiteral("no-such-folder/game.vtx"));
  messages.clear();
  EXPECT_FALSE(Leave(Way::ExitAfterAnEarlierGame));
  EXPECT_EQ(saveAsks, 2);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Cannot save the game to")));
  EXPECT_FALSE(exitCode.has_value());
  EXPECT_EQ(doc.m_nDay, 4);
  EXPECT_EQ(keepQuestions.size(), 4u);
}

TEST_F(KeepGame, AGameJustKeptOrEndedAsksNothing) {
  // Just saved: the question would have nothing to save.
  PlayADay();
  EXPECT_TRUE(view.SaveGameFile(m_dir.filePath(QStringLiteral("later.vtx"))));
  EXPECT_TRUE(Leave(Way::New));
  // Just started, and just opened.
  EXPECT_TRUE(Leave(Way::Open));
  EXPECT_TRUE(Leave(Way::New));
  // A day played and then undone leaves nothing to lose either.
  const int cash = doc.m_nCash;
  doc.m_nCash = cash + 100;
  EXPECT_TRUE(view.GameAtStake());
  doc.m_nCash = cash;
  EXPECT_FALSE(view.GameAtStake());
  EXPECT_TRUE(keepQuestions.empty());

  // A game that has ended: its end leads to the start dialog, whose "Exit" asks nothing.
  PlayADay();
  doc.m_nCash = 100000000;   // a score that makes the table
  doc.StoreNetWorth();
  ExpectGameEnd("Kim");      // ...ending with "Exit" in the start dialog
  view.FinishGame();
  EXPECT_EQ(exitCode, 1);
  EXPECT_TRUE(keepQuestions.empty());
}

// The title says which file the game is and whether it holds play not yet kept, as the question
// before leaving it would: the desktop's "name[*] - program" convention.
TEST_F(KeepGame, TheTitleNamesTheFileAndMarksPlayNotYetKept) {
  auto expectTitle = [this](const QString& title, const QString& file, bool modified) {
    EXPECT_EQ(frame.windowTitle(), title);
    EXPECT_EQ(frame.windowFilePath(), file);
    EXPECT_EQ(frame.isWindowModified(), modified);
    EXPECT_EQ(view.GameAtStake(), modified);
  };
  {
    SCOPED_TRACE("just saved");
    expectTitle("kept.vtx[*] - Vantorix", kept, false);
  }
  {
    SCOPED_TRACE("a day played");
    PlayADay();
    expectTitle("kept.vtx[*] - Vantorix", kept, true);
  }
  {
    SCOPED_TRACE("saved under another name");
    const QString monday = m_dir.filePath(QStringLiteral("monday.vtx"));
    ASSERT_TRUE(view.SaveGameFile(monday));
    expectTitle("monday.vtx[*] - Vantorix", monday, false);
  }
  {
    SCOPED_TRACE("a new game, on no file yet");
    EXPECT_TRUE(Leave(Way::New));
    expectTitle("Untitled[*] - Vantorix", QString(), false);
    PlayADay();
    expectTitle("Untitled[*] - Vantorix", QString(), true);
  }
  {
    SCOPED_TRACE("the game has ended");
    doc.m_nCash = 100000000;
    doc.StoreNetWorth();
    OnDialog("CPlayerNameDlg", [](QDialog& d) {
      Click(d, "continueButton");
      return d.result();
    });
    OnDialog("CHighScoresDlg", [](QDialog& d) {
      Click(d, "closeButton");
      return d.result();
    });
    OnDialog("CNewGameDlg", [this, &expectTitle](QDialog& d) {
      expectTitle("Untitled[*] - Vantorix", QString(), false);
      Click(d, "cancelButton");
      return d.result();
    });
    view.FinishGame();
  }
}

TEST(KeepGameAtStart, TheOpeningPictureAsksNothing) {
  QTemporaryDir dir;
  SettingsProfile profile(dir.filePath(QStringLiteral("vantorix.ini")));
  vtrix::ui::ModalResponder none;   // any question at all fails the test
  vtrix::ui::ScopedModalResponder answers(none);
  CVTrixApp app(profile);
  QApplication::setQuitOnLastWindowClosed(false);
  app.MainFrame().show();
  EXPECT_FALSE(app.View().GameAtStake());
  EXPECT_EQ(app.MainFrame().windowTitle(), "Vantorix");
  EXPECT_FALSE(app.MainFrame().isWindowModified());
  EXPECT_TRUE(app.MainFrame().close());
  QApplication::setQuitOnLastWindowClosed(true);
}

}  // namespace
}  // namespace vtrix_ui_test
