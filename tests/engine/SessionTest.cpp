// The game's flow as every front end drives it: what a day became, the services of a
// district, the end of a game with its rank, opening a file with its outcome, and the one
// day loop.
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DrugTrade.h"
#include "HeadlessHost.h"
#include "HighScores.h"
#include "MarketScript.h"
#include "Profile.h"
#include "Session.h"
#include "TestSupport.h"
#include "VTrixDoc.h"

namespace {

using vtrix_test::Draws;
using vtrix_test::QuietMarket;
using vtrix_test::ScriptedHost;

const char* Name(DayState s) {
  switch (s) {
    case DayState::Dead: return "Dead";
    case DayState::LastDay: return "LastDay";
    case DayState::OneDayLeft: return "OneDayLeft";
    case DayState::Ongoing: return "Ongoing";
  }
  return "?";
}

// A day with no event, then a quiet market in the district.
void QuietDay(Draws& draws, const CVTrixDoc& doc, int district) {
  draws.Then(0, 100, 0);
  QuietMarket(draws, doc, district);
}

// The day's event is a chase by one cop, who catches the running player and shoots.
void ChaseDay(Draws& draws) {
  draws.Then(0, 100, 76).Then(0, 100, 50).Then(1, 5, 1);
  draws.Then(0, 100, 99).Then(0, 100, 0).Then(0, 5, 0);
}

class SessionTest : public ::testing::Test {
 protected:
  SessionTest() : doc(&profile), session(doc) { doc.SetHost(&host); }

  void KillInChase() {
    // The player has one health left, and runs.
    host.onChoose = [this](const ChaseView&) {
      doc.m_nHealth = 1;
      return ChaseChoice::Run;
    };
  }

  MemoryProfile profile;
  CVTrixDoc doc;
  ScriptedHost host;
  CGameSession session;
};

TEST_F(SessionTest, TodayTellsDeathFirstThenTheLastDayThenOneDayLeft) {
  struct Case {
    int day, numDays, health;
    DayState want;
  };
  const Case cases[] = {
      {1, 30, 100, DayState::Ongoing},          {28, 30, 100, DayState::Ongoing},
      {29, 30, 100, DayState::OneDayLeft},      {30, 30, 100, DayState::LastDay},
      {31, 30, 100, DayState::LastDay},         {33, 30, 1, DayState::LastDay},
      {30, 30, 0, DayState::Dead},              {5, 30, 0, DayState::Dead},
      {31, 30, -4, DayState::Dead},             {1, 2, 100, DayState::OneDayLeft},
      {1, 1, 100, DayState::LastDay},           {INT_MAX - 1, INT_MAX, 100, DayState::OneDayLeft},
      {INT_MAX, INT_MAX, 100, DayState::LastDay},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.day) + " of " + std::to_string(c.numDays) + ", health " +
                 std::to_string(c.health));
    doc.m_nDay = c.day;
    doc.m_nNumDays = c.numDays;
    doc.m_nHealth = c.health;
    EXPECT_STREQ(Name(session.Today()), Name(c.want));
    EXPECT_EQ(session.IsLastDay(), c.day >= c.numDays);
  }
}

TEST_F(SessionTest, EachServiceOpensInItsOwnDistrictOnly) {
  for (int district = -1; district <= kNumDistricts; ++district) {
    SCOPED_TRACE(district);
    const DistrictServices s = CGameSession::ServicesAt(district);
    EXPECT_EQ(s.finances, district == 0);
    EXPECT_EQ(s.gunShop, district == 1);
    EXPECT_EQ(s.hospital, district == 6);
    doc.m_nLocation = district;
    const DistrictServices here = session.ServicesHere();
    EXPECT_EQ(here.finances, s.finances);
    EXPECT_EQ(here.gunShop, s.gunShop);
    EXPECT_EQ(here.hospital, s.hospital);
  }
}

TEST_F(SessionTest, ANewGameStartsInTheChosenDistrictWithItsOwnLog) {
  host.log = "the last game's log\r\n";
  doc.m_nDay = 12;
  Draws draws;
  QuietDay(draws, doc, 3);
  EXPECT_STREQ(Name(session.NewGame(3)), "Ongoing");
  EXPECT_EQ(doc.m_nLocation, 3);
  EXPECT_EQ(doc.m_nDay, 1);
  EXPECT_EQ(host.log, "");
}

TEST_F(SessionTest, AChaseOnTheFirstDayCanEndTheGameBeforeItIsPlayed) {
  KillInChase();
  Draws draws;
  ChaseDay(draws);
  QuietMarket(draws, doc, 0);  // the first market is drawn even after a death
  EXPECT_STREQ(Name(session.NewGame(0)), "Dead");
}

TEST_F(SessionTest, JetReportsWhatTheNewDayIs) {
  struct Case {
    int dayBefore;
    DayState want;
  };
  const Case cases[] = {
      {27, DayState::Ongoing}, {28, DayState::OneDayLeft}, {29, DayState::LastDay}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dayBefore);
    doc.m_nDay = c.dayBefore;
    host.log = "yesterday\r\n";
    Draws draws;
    QuietDay(draws, doc, 5);
    EXPECT_STREQ(Name(session.Jet(5)), Name(c.want));
    EXPECT_EQ(doc.m_nDay, c.dayBefore + 1);
    EXPECT_EQ(host.log.find("yesterday"), std::string::npos) << "each day starts a new log";
  }
}

TEST_F(SessionTest, DeathOnTheWayEndsTheDayBeforeAnyMarketIsDrawn) {
  KillInChase();
  doc.m_nDay = 29;  // even on the way to the last day, death comes first
  Draws draws;
  ChaseDay(draws);  // no market draws: the scripted draws would run out
  EXPECT_STREQ(Name(session.Jet(2)), "Dead");
}

// Days in jail during a day's trade carry the day past the last one. That is the last day,
// whichever way the game is looked at: at once, after a save and an open, after a trade.
TEST_F(SessionTest, DaysInJailPastTheEndAreTheLastDayThroughSaveOpenAndTrade) {
  doc.m_nDay = 29;
  doc.m_nCash = 80000;
  doc.m_nDebt = 0;
  doc.StoreNetWorth();
  doc.m_nDrugQty[0] = 5;
  doc.m_nCoatUsed = 5;
  doc.m_nDrugPrice[0] = 1200;
  {
    Draws draws;
    draws.Then(0, 100, 0)            // the police see the drop
        .Then(1, 5, 1)               // one cop; the player stays and is searched
        .Then(0, 100, 99)            // no lawyer
        .Then(10000, 20000, 10000)   // the fine
        .Then(1, 4, 2);              // two days in jail
    vtrix::DropDrug(doc, 0, 1);
  }
  ASSERT_EQ(doc.m_nDay, 31);
  EXPECT_STREQ(Name(session.Today()), "LastDay");

  const std::string file = session.Save();
  ASSERT_FALSE(file.empty());
  CVTrixDoc reopened;
  ScriptedHost reopenedHost;
  reopened.SetHost(&reopenedHost);
  CGameSession again(reopened);
  ASSERT_EQ(again.Open(file), OpenOutcome::Loaded);
  EXPECT_EQ(reopened.m_nDay, 31);
  EXPECT_STREQ(Name(again.Today()), "LastDay");

  ASSERT_EQ(vtrix::BuyDrug(reopened, 0, 1), 1);
  EXPECT_STREQ(Name(again.Today()), "LastDay");
}

TEST_F(SessionTest, EndingAGameGivesItsRankAsDataAndEndsIt) {
  struct Case {
    const char* what;
    int better;  // slots already holding more than the result
    bool table;
    int rank;
    const char* message;
  };
  const Case cases[] = {
      {"an empty table", 0, true, 1, "You kick ass!  You rank number 1"},
      {"two better results", 2, true, 3, "You kick ass!  You rank number 3"},
      {"a full table of better results", kHighScoreSlots, true, 0, "You didn't place this time"},
      {"no table at all", 0, false, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryProfile table;
    for (int slot = 1; slot <= c.better; ++slot) {
      table.WriteString("HiScores\\" + std::to_string(slot), "Name", "Better");
      table.WriteInt("HiScores\\" + std::to_string(slot), "Money", 100000 - slot);
    }
    doc.SetProfile(c.table ? &table : nullptr);
    doc.m_bGameOver = 0;
    host.ranks.clear();
    host.nameAnswer = "Rita";
    const GameEnd end = session.EndGame();
    EXPECT_EQ(end.rank, c.rank);
    EXPECT_EQ(end.message, c.message);
    EXPECT_EQ(doc.m_bGameOver, 1);
    if (c.rank > 0) {
      EXPECT_EQ(host.ranks, std::vector<std::string>{"Number " + std::to_string(c.rank)});
      EXPECT_EQ(table.ReadString("HiScores\\" + std::to_string(c.rank), "Name", ""), "Rita");
    } else {
      EXPECT_TRUE(host.ranks.empty()) << "no name is asked for a result that does not place";
    }
  }
}

TEST_F(SessionTest, TheHighScoreTextIsTheEndOfGamesMessage) {
  MemoryProfile table;
  doc.SetProfile(&table);
  host.nameAnswer = "Rita";
  EXPECT_EQ(doc.RecordHighScore(), "You kick ass!  You rank number 1");
  doc.m_nNetWorth = -1000000;
  const GameEnd end = session.EndGame();
  EXPECT_EQ(end.rank, 2);
  EXPECT_EQ(end.message, "You kick ass!  You rank number 2");
}

// A game in the middle, saved: the bytes to open.
std::string SavedMidGame() {
  CVTrixDoc saved;
  ScriptedHost savedHost;
  saved.SetHost(&savedHost);
  saved.m_nDay = 12;
  saved.m_nLocation = 4;
  saved.m_nCash = 777;
  savedHost.log = "day twelve\r\n";
  return CGameSession(saved).Save();
}

TEST_F(SessionTest, OpeningAFileTellsWhatItDid) {
  const std::string file = SavedMidGame();
  ASSERT_FALSE(file.empty());

  doc.m_nCash = 5;
  EXPECT_EQ(session.Open(file), OpenOutcome::Loaded);
  EXPECT_EQ(doc.m_nDay, 12);
  EXPECT_EQ(doc.m_nCash, 777);
  EXPECT_EQ(host.log, "day twelve\r\n");

  // Refused: the game in progress stays, and the host was told why.
  for (const std::string& bad : {std::string(), file.substr(0, 3), file.substr(0, file.size() / 2)}) {
    SCOPED_TRACE(bad.size());
    host.messages.clear();
    EXPECT_EQ(session.Open(bad), OpenOutcome::Refused);
    EXPECT_EQ(doc.m_nCash, 777);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].rfind("This saved game cannot be read: ", 0), 0u);
  }

  // Another version: a new game in the first district takes the game's place.
  std::string other = file;
  other[2] = '\x00';
  other[3] = '\x40';  // 2.0
  host.messages.clear();
  Draws draws;
  QuietDay(draws, doc, 0);
  EXPECT_EQ(session.Open(other), OpenOutcome::OtherVersion);
  EXPECT_EQ(host.messages, std::vector<std::string>{
                               "Incorrect version or bad file.  Starting a new game...."});
  EXPECT_EQ(doc.m_nDay, 1);
  EXPECT_EQ(doc.m_nLocation, 0);
  EXPECT_EQ(doc.m_nCash, 2000);
  EXPECT_EQ(host.log, "");
}

// --- the game's lifecycle ---

// What a front end can do to a session's game, in a case's order.
enum class Step {
  New,          // a new game (a quiet first day)
  Jet,          // the next day, somewhere else
  Trade,        // one unit of the cheapest drug on sale bought
  Save,         // the file written, and the session told it landed
  FailedSave,   // the bytes taken, but the file never landed
  Open,         // a saved game opened
  OpenRefused,  // a file the game refuses
  OpenOther,    // a file of another version: a new game in its place
  End,          // the game ranked
  Close,        // the ended game left for the opening picture
  Unsaved,      // the game is on no file the player chose (recovered, taken up again)
};

const char* Name(Step s) {
  switch (s) {
    case Step::New: return "new";
    case Step::Jet: return "jet";
    case Step::Trade: return "trade";
    case Step::Save: return "save";
    case Step::FailedSave: return "failed save";
    case Step::Open: return "open";
    case Step::OpenRefused: return "refused open";
    case Step::OpenOther: return "open of another version";
    case Step::End: return "end";
    case Step::Close: return "close";
    case Step::Unsaved: return "unsaved";
  }
  return "?";
}

const char* Name(GameStage s) {
  switch (s) {
    case GameStage::None: return "None";
    case GameStage::InProgress: return "InProgress";
    case GameStage::Ended: return "Ended";
  }
  return "?";
}

// A program just started, with a table for the scores, played step by step.
struct Lifecycle {
  Lifecycle() : doc(&profile), session(doc) { doc.SetHost(&host); }

  void Do(Step step) {
    Draws draws;
    switch (step) {
      case Step::New:
        QuietDay(draws, doc, 3);
        session.NewGame(3);
        break;
      case Step::Jet:
        QuietDay(draws, doc, 5);
        session.Jet(5);
        break;
      case Step::Trade: {
        int cheapest = -1;
        for (int i = 0; i < kNumDrugs; ++i)
          if (doc.m_nDrugPrice[i] > 0 && (cheapest < 0 || doc.m_nDrugPrice[i] < doc.m_nDrugPrice[cheapest]))
            cheapest = i;
        ASSERT_GE(cheapest, 0);
        ASSERT_EQ(vtrix::BuyDrug(doc, cheapest, 1), 1);
        break;
      }
      case Step::Save:
        ASSERT_FALSE(session.Save().empty());
        session.Saved();
        break;
      case Step::FailedSave:
        ASSERT_FALSE(session.Save().empty());
        break;
      case Step::Open:
        ASSERT_EQ(session.Open(SavedMidGame()), OpenOutcome::Loaded);
        break;
      case Step::OpenRefused:
        ASSERT_EQ(session.Open(SavedMidGame().substr(0, 10)), OpenOutcome::Refused);
        break;
      case Step::OpenOther: {
        std::string other = SavedMidGame();
        other[2] = '\x00';
        other[3] = '\x40';  // version 2.0
        QuietDay(draws, doc, 0);
        ASSERT_EQ(session.Open(other), OpenOutcome::OtherVersion);
        break;
      }
      case Step::End:
        host.nameAnswer = "Rita";
        session.EndGame();
        break;
      case Step::Close:
        session.CloseGame();
        break;
      case Step::Unsaved:
        session.MarkUnsaved();
        break;
    }
  }

  MemoryProfile profile;
  CVTrixDoc doc;
  ScriptedHost host;
  CGameSession session;
};

// Whether a game is on, has ended, and holds play that leaving it would lose (so that "Save
// the game in progress?" is asked, the title is marked and a program ended from outside keeps
// it) is the session's to say, the same for every front end.
TEST(LifecycleTest, TheSessionKnowsWhetherAGameIsOnEndedOrAtStake) {
  using S = Step;
  struct Case {
    std::vector<Step> steps;
    GameStage stage;
    bool atStake;
  };
  const Case cases[] = {
      {{}, GameStage::None, false},
      {{S::New}, GameStage::InProgress, false},
      {{S::New, S::Trade}, GameStage::InProgress, true},
      {{S::New, S::Jet}, GameStage::InProgress, true},
      {{S::New, S::Trade, S::Save}, GameStage::InProgress, false},
      {{S::New, S::Trade, S::FailedSave}, GameStage::InProgress, true},
      {{S::New, S::Trade, S::Save, S::Trade}, GameStage::InProgress, true},
      {{S::New, S::Trade, S::New}, GameStage::InProgress, false},
      {{S::Open}, GameStage::InProgress, false},
      {{S::New, S::Trade, S::Open}, GameStage::InProgress, false},
      {{S::Open, S::Jet}, GameStage::InProgress, true},
      {{S::OpenRefused}, GameStage::None, false},
      {{S::New, S::Trade, S::OpenRefused}, GameStage::InProgress, true},
      {{S::OpenOther}, GameStage::InProgress, false},
      {{S::Open, S::Unsaved}, GameStage::InProgress, true},
      {{S::Open, S::Unsaved, S::FailedSave}, GameStage::InProgress, true},
      {{S::Open, S::Unsaved, S::Save}, GameStage::InProgress, false},
      {{S::New, S::Trade, S::End}, GameStage::Ended, false},
      {{S::New, S::Trade, S::End, S::Unsaved}, GameStage::Ended, false},
      {{S::New, S::End, S::Close}, GameStage::None, false},
      {{S::New, S::End, S::New}, GameStage::InProgress, false},
      {{S::New, S::End, S::Open, S::Jet}, GameStage::InProgress, true},
      {{S::New, S::End, S::OpenRefused}, GameStage::Ended, false},
  };
  for (const Case& c : cases) {
    std::string trace;
    for (Step step : c.steps) trace += std::string(trace.empty() ? "" : ", ") + Name(step);
    SCOPED_TRACE(trace.empty() ? "nothing yet" : trace);
    Lifecycle game;
    for (Step step : c.steps) {
      game.Do(step);
      if (::testing::Test::HasFatalFailure()) return;
    }
    EXPECT_STREQ(Name(game.session.Stage()), Name(c.stage));
    EXPECT_EQ(game.session.GameAtStake(), c.atStake);
  }
}

// --- the day loop ---

// A player that writes down what it is asked to do, and can die or go to jail on a given day.
class ScriptedPlayer : public DayPlayer {
 public:
  int StartDistrict() override {
    calls.push_back("start");
    return 2;
  }
  void PlayDay(CGameSession& session) override {
    CVTrixDoc& doc = session.Doc();
    calls.push_back("play " + std::to_string(doc.m_nDay));
    if (doc.m_nDay == dieOnDay) doc.m_nHealth = 0;
    if (doc.m_nDay == jailOnDay) doc.m_nDay += 5;
  }
  int NextDistrict(CGameSession& session) override {
    calls.push_back("next");
    return (session.Doc().m_nLocation + 1) % kNumDistricts;
  }

  std::vector<std::string> calls;
  int dieOnDay = 0;
  int jailOnDay = 0;
};

class WholeGameTest : public SessionTest {
 protected:
  WholeGameTest() { doc.m_nNumDays = 3; }
  ScriptedPlayer player;
  Draws draws;
};

TEST_F(WholeGameTest, EveryDayIsPlayedAndTheLastOneEndsWithoutAJet) {
  QuietDay(draws, doc, 2);
  QuietDay(draws, doc, 3);
  QuietDay(draws, doc, 4);
  EXPECT_STREQ(Name(PlayWholeGame(session, player)), "LastDay");
  EXPECT_EQ(player.calls, (std::vector<std::string>{"start", "play 1", "next", "play 2", "next",
                                                     "play 3"}));
  EXPECT_EQ(doc.m_nLocation, 4);
  EXPECT_EQ(doc.m_bGameOver, 0) << "ending the game is the front end's to do";
}

TEST_F(WholeGameTest, ADeathDuringADayEndsTheGameThere) {
  player.dieOnDay = 2;
  QuietDay(draws, doc, 2);
  QuietDay(draws, doc, 3);
  EXPECT_STREQ(Name(PlayWholeGame(session, player)), "Dead");
  EXPECT_EQ(player.calls, (std::vector<std::string>{"start", "play 1", "next", "play 2"}));
}

TEST_F(WholeGameTest, ADeathOnTheWayEndsTheGameBeforeTheDayIsPlayed) {
  KillInChase();
  QuietDay(draws, doc, 2);
  ChaseDay(draws);
  EXPECT_STREQ(Name(PlayWholeGame(session, player)), "Dead");
  EXPECT_EQ(player.calls, (std::vector<std::string>{"start", "play 1", "next"}));
}

TEST_F(WholeGameTest, ADeathOnTheFirstDayLeavesNothingToPlay) {
  KillInChase();
  ChaseDay(draws);
  QuietMarket(draws, doc, 2);
  EXPECT_STREQ(Name(PlayWholeGame(session, player)), "Dead");
  EXPECT_EQ(player.calls, (std::vector<std::string>{"start"}));
}

TEST_F(WholeGameTest, JailPastTheEndMakesTheDayPlayedTheLast) {
  player.jailOnDay = 1;
  QuietDay(draws, doc, 2);
  EXPECT_STREQ(Name(PlayWholeGame(session, player)), "LastDay");
  EXPECT_EQ(player.calls, (std::vector<std::string>{"start", "play 1"}));
  EXPECT_EQ(doc.m_nDay, 6);
}

// The headless host's defaults end every game, whatever the dice: offers are declined and
// every chase ends with the first choice.
TEST(HeadlessHostTest, WholeGamesUnderTheDefaultsEnd) {
  class Wanderer : public DayPlayer {
   public:
    int StartDistrict() override { return 0; }
    void PlayDay(CGameSession&) override { ++days; }
    int NextDistrict(CGameSession& session) override {
      return (session.Doc().m_nLocation + 3) % kNumDistricts;
    }
    int days = 0;
  };
  for (unsigned seed = 1; seed <= 50; ++seed) {
    SCOPED_TRACE(seed);
    HeadlessHost host;
    CVTrixDoc doc;
    doc.SetHost(&host);
    CGameSession session(doc);
    Wanderer player;
    SeedRandom(seed);
    const DayState end = PlayWholeGame(session, player);
    EXPECT_TRUE(end == DayState::LastDay || end == DayState::Dead);
    if (end == DayState::LastDay) {
      EXPECT_GE(doc.m_nDay, doc.m_nNumDays);
    }
    EXPECT_LE(player.days, doc.m_nNumDays);
  }
}

}  // namespace
