// The main screen over a whole game: the opening picture, a new game's figures, the services
// by district, the last days, jail past the last day, and the end of a game.
#include <QLabel>
#include <QListWidget>
#include <QSet>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTreeWidget>

#include <algorithm>
#include <string>

#include "GunShopDlg.h"
#include "ScreenFixture.h"
#include "SplashWnd.h"

namespace vtrix_ui_test {
namespace {

using MainScreen = Screen;

// Before a game the splash must fill the whole view, and every other child must be hidden.
TEST_F(MainScreen, ShowsOnlyTheOpeningPictureBeforeAGame) {
  ASSERT_NE(view.Splash(), nullptr);
  EXPECT_TRUE(view.Splash()->isVisible());
  EXPECT_EQ(view.Splash()->geometry(), view.rect());
  for (QWidget* child : view.findChildren<QWidget*>()) {
    // The splash itself and anything inside it are allowed to show.
    if (child == view.Splash() || view.Splash()->isAncestorOf(child)) continue;
    EXPECT_FALSE(child->isVisible()) << child->objectName().toStdString() << " shows";
  }
}

// Each figure of the screen, and each one-letter column of the gun shop, says on hover what it
// is; one figure's words are never another's.
TEST_F(MainScreen, FiguresAndShortColumnsSayWhatTheyAre) {
  // Collects every value tooltip seen so far, so a repeated tooltip fails at the second figure
  // that uses it.
  QSet<QString> tips;
  for (const char* figure : {"day", "district", "cash", "bank", "debt", "total", "health", "guns"}) {
    SCOPED_TRACE(figure);
    // The object names are built from the figure, for example "cashLabel" and "cashValue". A label
    // and its value must share one non-empty tooltip.
    const QString label = Child<QLabel>(view, (std::string(figure) + "Label").c_str())->toolTip();
    const QString value = Child<QLabel>(view, (std::string(figure) + "Value").c_str())->toolTip();
    EXPECT_FALSE(value.isEmpty());
    EXPECT_EQ(label, value);
    EXPECT_FALSE(tips.contains(value)) << value.toStdString();
    tips.insert(value);
  }
  CGunShopDlg shop(&doc, &view);
  // Registered before ExecDialog runs the shop. The handler inspects the column tooltips and
  // returns Rejected as the dialog's result.
  OnDialog("CGunShopDlg", [](QDialog& d) {
    QTreeWidget* forSale = Child<QTreeWidget>(d, "forSaleList");
    QTreeWidget* carried = Child<QTreeWidget>(d, "carriedList");
    EXPECT_TRUE(forSale->headerItem()->toolTip(2).startsWith("Space")) << "S";
    EXPECT_TRUE(forSale->headerItem()->toolTip(3).startsWith("Damage")) << "D";
    EXPECT_FALSE(carried->headerItem()->toolTip(2).isEmpty()) << "#";
    return int(QDialog::Rejected);
  });
  vtrix::ui::ExecDialog(shop);
}

TEST_F(MainScreen, NewGameWithoutEventShowsTheStartingFigures) {
  RawDraws draws;
  draws.QuietDay();
  StartGame(0);

  EXPECT_EQ(view.Splash(), nullptr);
  EXPECT_EQ(Text("dayValue"), "1/30");
  EXPECT_EQ(Text("districtValue"), "Bronx");
  EXPECT_EQ(Text("cashValue"), "$2000");
  EXPECT_EQ(Text("bankValue"), "$0");
  EXPECT_EQ(Text("debtValue"), "$5500");
  // The total is cash + bank - debt: 2000 + 0 - 5500 = -3500. The sign is shown after the dollar
  // sign.
  EXPECT_EQ(Text("totalValue"), "$-3500");
  EXPECT_EQ(Text("healthValue"), "100");
  EXPECT_EQ(Child<QProgressBar>(view, "healthBar")->value(), 100);
  EXPECT_EQ(Text("gunsValue"), "0");
  EXPECT_TRUE(Shown("jetButton"));
  EXPECT_FALSE(Shown("endGameButton"));
  EXPECT_TRUE(Shown("buySellButton"));
  EXPECT_TRUE(messages.empty());
  // No file has been saved or opened yet, so the path name reads "Vantorix".
  EXPECT_EQ(view.m_strPathName, "Vantorix");
}

TEST_F(MainScreen, OpensTheServicesOfTheDistrictOnly) {
  struct Case {
    int district;
    bool finances, guns, hospital;
  };
  // District 0 offers only finances, 1 only guns, 6 only the hospital, and 3 none of them.
  const Case cases[] = {{0, true, false, false},
                        {1, false, true, false},
                        {6, false, false, true},
                        {3, false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.district);
    // Each pass starts a fresh game with quiet draws, so no case inherits another's district.
    RawDraws draws;
    draws.QuietDay();
    StartGame(c.district);
    EXPECT_EQ(doc.m_nLocation, c.district);
    EXPECT_EQ(Enabled("financesButton"), c.finances);
    EXPECT_EQ(Enabled("gunsButton"), c.guns);
    EXPECT_EQ(Enabled("hospitalButton"), c.hospital);
    // The three are always there, open or not.
    EXPECT_TRUE(Shown("financesButton") && Shown("gunsButton") && Shown("hospitalButton"));
  }
}

TEST_F(MainScreen, JetStartsTheLogAfreshAndKeepsTheServicesRule) {
  RawDraws draws;
  draws.QuietDay();
  StartGame(3);
  // A line is logged before the jet; after the jet the log must be empty.
  view.AppendLog("Yesterday's news\r\n");
  draws.QuietDay();
  JetTo(6);
  EXPECT_EQ(Text("districtValue"), QString::fromStdString(doc.m_arrDistricts[6].Name));
  // A jet advances the day by one: 1 becomes 2.
  EXPECT_EQ(Text("dayValue"), "2/30");
  EXPECT_TRUE(Enabled("hospitalButton"));
  EXPECT_FALSE(Enabled("financesButton"));
  EXPECT_EQ(view.LogText(), "");
}

TEST_F(MainScreen, TheLastDaysWarnAndThenOfferEndGame) {
  RawDraws draws;
  draws.QuietDay();
  StartGame(0);
  // Day 28 is set directly. The next jet reaches 29, the next-to-last day, which warns once; the
  // jet after that reaches 30, where End Game replaces Jet.
  doc.m_nDay = 28;

  draws.QuietDay();
  JetTo(1);
  EXPECT_EQ(Text("dayValue"), "29/30");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "You have only one day left!");
  EXPECT_TRUE(Shown("jetButton"));
  EXPECT_FALSE(Shown("endGameButton"));

  draws.QuietDay();
  JetTo(2);
  EXPECT_EQ(Text("dayValue"), "30/30");
  EXPECT_EQ(messages.size(), 1u) << "no second warning";
  EXPECT_FALSE(Shown("jetButton"));
  EXPECT_TRUE(Shown("endGameButton"));

  // Any later refresh (after a trade) leaves End Game in Jet's place.
  view.RefreshScreen();
  EXPECT_FALSE(Shown("jetButton"));
  EXPECT_TRUE(Shown("endGameButton"));
}

TEST_F(MainScreen, DaysInJailPastTheLastDayShowAsSuchWithEndGame) {
  RawDraws draws;
  draws.QuietDay();
  StartGame(0);
  doc.m_nDay = 29;
  doc.m_nDrugQty[0] = 5;
  doc.m_nCoatUsed = 5;
  doc.m_nCash = 10000;
  doc.StoreNetWorth();   // 4500: the fine is drawn from 562 up to 1125

  // A chase as a seen drop starts one: the player stays, is searched and jailed for 2 days.
  draws.Then(1, 5, 1).Then(0, 100, 99).Then(562, 1125, 600).Then(1, 4, 2);
  OnDialog("CCopChaseDlg", [](QDialog& d) {
    Click(d, "stayButton");
    return d.result();
  });
  // Two days of jail from day 29 leave the game at day 31 of 30, past the last day.
  doc.StartCopChase({}, {});
  view.RefreshScreen();

  EXPECT_EQ(Text("dayValue"), "31/30");
  EXPECT_FALSE(Shown("jetButton"));
  EXPECT_TRUE(Shown("endGameButton"));

  // The same game saved and opened again is still on its last day, and so after a trade.
  messages.clear();
  const QString path = m_dir.filePath(QStringLiteral("jailed.vtx"));
  // On failure, the last message, if any, is streamed as the reason.
  ASSERT_TRUE(view.SaveGameFile(path)) << (messages.empty() ? QString() : messages.back());
  ASSERT_TRUE(view.OpenGameFile(path)) << (messages.empty() ? QString() : messages.back());
  EXPECT_EQ(Text("dayValue"), "31/30");
  EXPECT_FALSE(Shown("jetButton")) << "opened";
  EXPECT_TRUE(Shown("endGameButton")) << "opened";
  // Opening the jailed game must raise no message, for example no last-day warning.
  EXPECT_TRUE(messages.empty()) << (messages.empty() ? QString() : messages.back());
  view.RefreshScreen();
  EXPECT_FALSE(Shown("jetButton")) << "after a trade";
  EXPECT_TRUE(Shown("endGameButton")) << "after a trade";
}

TEST_F(MainScreen, DeathInAChaseRanksTheResultAndOffersExit) {
  RawDraws draws;
  draws.QuietDay();
  StartGame(0);
  // At 3 health, one shot from the officer kills.
  doc.m_nHealth = 3;

  // The officer cannot be shaken off and his first shot kills.
  draws.ChaseByOfficer().Then(0, 100, 99).Then(0, 100, 0).Then(0, 5, 4);
  ExpectJetTo(1);
  OnDialog("CCopChaseDlg", [](QDialog& d) {
    Click(d, "runButton");
    return d.result();
  });
  OnDialog("CPlayerNameDlg", [](QDialog& d) {
    Child<QLineEdit>(d, "nameEdit")->setText(QStringLiteral("Vic"));
    Click(d, "continueButton");
    return d.result();
  });
  // -1 stays if the high-scores dialog never shows. Empty names likewise mean that no row was
  // current.
  int listedRows = -1;
  QString markedName;
  QString alive;
  OnDialog("CHighScoresDlg", [&](QDialog& d) {
    QTreeWidget* list = Child<QTreeWidget>(d, "scoreList");
    listedRows = list->topLevelItemCount();
    if (QTreeWidgetItem* marked = list->currentItem()) {
      markedName = marked->text(0);
      alive = marked->text(2);
    }
    Click(d, "closeButton");
    return d.result();
  });
  QString secondButton;
  OnDialog("CNewGameDlg", [&](QDialog& d) {
    // The mnemonic ampersand is removed so the text compares as plain "Exit".
    secondButton = Child<QPushButton>(d, "cancelButton")->text().remove(QLatin1Char('&'));
    Click(d, "cancelButton");
    return d.result();
  });
  // The jet runs the chase, the name dialog, the score table and the start dialog in turn, each
  // answered by its handler above. Choosing Exit sets exitCode to 1.
  view.OnJet();

  EXPECT_EQ(doc.m_nHealth, 0);
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back(), "You kick ass!  You rank number 1");
  EXPECT_EQ(listedRows, 1);
  EXPECT_EQ(markedName, "Vic");
  EXPECT_EQ(alive, "No");
  EXPECT_EQ(doc.m_bGameOver, 1);
  EXPECT_EQ(secondButton, "Exit");
  EXPECT_EQ(exitCode, 1);
}

TEST_F(MainScreen, DeathOnTheFirstDayEndsTheGameAtOnce) {
  // Four cops on the first day; each round the run fails and all four hit for 4.
  RawDraws draws;
  draws.Then(0, 100, 99).Then(0, 100, 99).Then(1, 5, 4);
  // Queues the draws for exactly the seven rounds that ChaseRounds(7, "runButton") plays out.
  for (int round = 0; round < 7; ++round) {
    draws.Then(0, 100, 99).Then(0, 100, 0);
    for (int cop = 0; cop < 4; ++cop) draws.Then(0, 5, 4);
  }
  OnDialog("CNewGameDlg", [](QDialog& d) {
    Click(d, "newGameButton");
    return d.result();
  });
  ChaseRounds(7, "runButton");
  OnDialog("CPlayerNameDlg", [this](QDialog& d) {
    // The chase must be closed before the name is asked for.
    EXPECT_EQ(view.findChild<QDialog*>(QStringLiteral("CCopChaseDlg")), nullptr)
        << "the chase is closed";
    Click(d, "continueButton");
    return d.result();
  });
  QString alive;
  OnDialog("CHighScoresDlg", [&](QDialog& d) {
    if (QTreeWidgetItem* marked = Child<QTreeWidget>(d, "scoreList")->currentItem()) {
      alive = marked->text(2);
    }
    Click(d, "closeButton");
    return d.result();
  });
  OnDialog("CNewGameDlg", [](QDialog& d) {
    Click(d, "cancelButton");
    return d.result();
  });
  // Choosing a new game leads straight into the first-day chase queued above.
  view.OnNew();

  EXPECT_EQ(doc.m_nHealth, 0);
  EXPECT_EQ(Text("healthValue"), "0");
  EXPECT_NE(std::find(messages.begin(), messages.end(), "You kick ass!  You rank number 1"),
            messages.end());
  EXPECT_EQ(alive, "No");
  EXPECT_EQ(exitCode, 1);
}

TEST_F(MainScreen, EndGameAliveWithoutPlacingMarksNoRow) {
  // A full table of results nobody can beat.
  for (int slot = 1; slot <= 11; ++slot) {
    const std::string section = "HiScores\\" + std::to_string(slot);
    m_profile.WriteString(section, "Name", "Ace");
    m_profile.WriteInt(section, "Money", 90000000 - slot);
    m_profile.WriteString(section, "Alive", "Yes");
  }
  RawDraws draws;
  draws.QuietDay();
  StartGame(0);
  // Setting the day to the last one and refreshing brings End Game up in Jet's place.
  doc.m_nDay = doc.m_nNumDays;
  view.RefreshScreen();
  ASSERT_TRUE(Shown("endGameButton"));

  // Starts true, so the expectation fails if the score table never shows.
  bool anyMarked = true;
  OnDialog("CHighScoresDlg", [&](QDialog& d) {
    anyMarked = !Child<QTreeWidget>(d, "scoreList")->selectedItems().isEmpty();
    Click(d, "closeButton");
    return d.result();
  });
  QString secondButton;
  OnDialog("CNewGameDlg", [&](QDialog& d) {
    secondButton = Child<QPushButton>(d, "cancelButton")->text().remove(QLatin1Char('&'));
    Click(d, "newGameButton");
    return d.result();
  });
  // Draws for the first day of the new game the player picks.
  draws.QuietDay();
  Click(view, "endGameButton");

  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.front(), "You didn't place this time");
  EXPECT_FALSE(anyMarked);
  EXPECT_EQ(secondButton, "Exit");
  // The player chose a new game rather than Exit: it starts, and nothing ends the program.
  EXPECT_FALSE(exitCode.has_value());
  EXPECT_EQ(Text("dayValue"), "1/30");
  EXPECT_EQ(doc.m_bGameOver, 1) << "until the game is saved or one is loaded";
}

TEST_F(MainScreen, CancellingNewDuringAGameChangesNothing) {
  RawDraws draws;
  draws.QuietDay();
  StartGame(2);
  doc.m_nCash = 1234;
  view.RefreshScreen();
  QString secondButton;
  OnDialog("CNewGameDlg", [&](QDialog& d) {
    secondButton = Child<QPushButton>(d, "cancelButton")->text().remove(QLatin1Char('&'));
    Click(d, "cancelButton");
    return d.result();
  });
  view.OnNew();
  // During a running game the second button reads "Cancel"; after a game has ended it reads
  // "Exit".
  EXPECT_EQ(secondButton, "Cancel");
  EXPECT_EQ(Text("cashValue"), "$1234");
  EXPECT_EQ(doc.m_nLocation, 2);
  EXPECT_FALSE(exitCode.has_value());
}

TEST_F(MainScreen, TheLogShowsPlainLinesAndKeepsItsLineEnds) {
  view.AppendLog("first\r\n");
  view.AppendLog("second\r\n");
  // LogText keeps "\r\n" line ends, while the edit shows plain "\n".
  EXPECT_EQ(view.LogText(), "first\r\nsecond\r\n");
  EXPECT_EQ(Child<QPlainTextEdit>(view, "logEdit")->toPlainText(), "first\nsecond\n");
}

}  // namespace
}  // namespace vtrix_ui_test
