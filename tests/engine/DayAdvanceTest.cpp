/*
 * Checks how CVTrixDoc::Jet carries the player into a new day, and how the daily event and NewGame
 * behave. Jet grows debt and bank by interest, advances the day, moves the player to a district
 * and resets the day's borrow and gun flags. It also rolls the daily event, which can open an
 * offer, an encounter or a chase before the market. Draws scripts the random values in order,
 * QuietMarket adds the market's own draws, and a ScriptedHost records what the player is shown and
 * supplies choices.
 */
#include <climits>

#include "MarketScript.h"
#include "TestSupport.h"
#include "VTrixDoc.h"

namespace {

using vtrix_test::Draws;
using vtrix_test::QuietMarket;
using vtrix_test::ScriptedHost;

class DayAdvance : public ::testing::Test {
 protected:
  // The scripted host is attached for every test, and tests that must not offer or chase detach
  // it.
  DayAdvance() { doc.SetHost(&host); }
  CVTrixDoc doc;
  ScriptedHost host;
};

TEST_F(DayAdvance, InterestGrowsDebtAndBankAndTruncates) {
  doc.SetHost(nullptr);  // no offer can be taken and no chase run: only interest moves money
  doc.NewGame();
  doc.m_nBank = 1000;
  doc.m_nCash = 0;
  SeedRandom(5);
  // Debt grows 10% and bank 5% each day, truncated. 6655 x 1.1 = 7320.5 gives 7320, and 1102 x
  // 1.05 = 1157.1 gives 1157.
  const int debts[] = {6050, 6655, 7320};
  const int banks[] = {1050, 1102, 1157};
  for (int day = 0; day < 3; ++day) {
    // Clearing both flags shows that Jet sets them back to 1.
    doc.m_bCanBorrow = 0;
    doc.m_bCanBuyGun = 0;
    doc.Jet(day % 2 == 0 ? 4 : 0);
    EXPECT_EQ(doc.m_nDebt, debts[day]);
    EXPECT_EQ(doc.m_nBank, banks[day]);
    EXPECT_EQ(doc.m_nDay, day + 2);
    EXPECT_EQ(doc.m_nLocation, day % 2 == 0 ? 4 : 0);
    EXPECT_EQ(doc.m_bCanBorrow, 1);
    EXPECT_EQ(doc.m_bCanBuyGun, 1);
    // The stored net worth is refreshed after interest.
    EXPECT_EQ(doc.m_nNetWorth, doc.m_nCash + doc.m_nBank - doc.m_nDebt);
  }
}

TEST_F(DayAdvance, InterestNearTheLimitIsHeldThere) {
  doc.m_nDebt = INT_MAX - 10;
  doc.m_nBank = INT_MAX;
  doc.m_nCash = INT_MAX;
  Draws draws;
  // An event draw of 0 starts nothing, so only interest and the market follow.
  draws.Then(0, 130, 0);
  QuietMarket(draws, doc, 1);
  doc.Jet(1);
  // Interest that would pass INT_MAX is held there, and so is the net worth built from these
  // figures.
  EXPECT_EQ(doc.m_nDebt, INT_MAX);
  EXPECT_EQ(doc.m_nBank, INT_MAX);
  EXPECT_EQ(doc.m_nNetWorth, INT_MAX);
}

TEST_F(DayAdvance, AnOutOfRangeDestinationIsHeldToTheDistricts) {
  Draws draws;
  draws.Then(0, 100, 0);
  QuietMarket(draws, doc, 7);
  // 42 is out of range and lands on district 7.
  doc.Jet(42);
  EXPECT_EQ(doc.m_nLocation, 7);
}

// The ceiling of the event roll, seen through whether one raw value starts an event: the
// smallest raw value that gives 76 under the right ceiling starts one, the largest that gives
// 75 does not, and no other ceiling agrees on both.
TEST_F(DayAdvance, RicherPlayersMeetMoreEvents) {
  struct Case {
    // The ceiling is 100 up to a net worth of 1000000, 115 up to 3000000, and 130 above.
    int netWorth, ceiling;
  };
  const Case cases[] = {
      {-3500, 100},   {1000000, 100}, {1000001, 115},
      {3000000, 115}, {3000001, 130}, {INT_MAX, 130},
  };
  doc.SetHost(nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.netWorth);
    int largest75 = 0;
    for (int raw = 0; raw <= 32767; ++raw)
      if (static_cast<int>(float(raw) * float(c.ceiling) / 32768.0) == 75) largest75 = raw;
    // RawFor gives the smallest raw value that maps to 76 under this ceiling.
    for (int raw : {vtrix_test::RawFor(0, c.ceiling, 76), largest75}) {
      int calls = 0;
      // The first call answers the event roll. Any later call gets 32767, which picks a chase that
      // is skipped without a host, so a second call shows that an event began.
      SetRandomSource([&] { return ++calls == 1 ? raw : 32767; });  // then: a chase, skipped
      doc.m_nNetWorth = c.netWorth;
      doc.RollDailyEvent();
      SetRandomSource(nullptr);
      // Only the value reaching 76 starts an event, and the one reaching 75 makes no further draw.
      EXPECT_EQ(calls > 1, raw != largest75) << "raw " << raw;
    }
  }
}

TEST_F(DayAdvance, TheSecondDrawChoosesOfferEncounterOrChase) {
  struct Case {
    int kind;
    std::size_t questions, chases;
  };
  // A kind below 33 makes an offer, 33 to 49 an encounter, and 50 or more a chase. Each boundary
  // is checked from both sides.
  const Case cases[] = {{0, 1, 0}, {32, 1, 0}, {33, 0, 0}, {49, 0, 0}, {50, 0, 1}, {99, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    host = ScriptedHost();
    host.onChoose = [](const ChaseView&) { return ChaseChoice::Run; };
    Draws draws;
    draws.Then(0, 100, 76).Then(0, 100, c.kind);
    if (c.questions > 0) {
      // Offer draw 0 selects the trenchcoat, priced at 200, and the scripted answer declines it.
      draws.Then(0, 100, 0).Then(200, 300, 200);  // the trenchcoat, declined
      host.answers.push_back(false);
    } else if (c.chases > 0) {
      draws.Then(1, 5, 1).Then(0, 100, 0);   // one officer, who is lost in the alleys
    } else {
      // 62 falls in the encounter band where nothing happens.
      draws.Then(0, 100, 62);  // an encounter that does nothing
    }
    doc.RollDailyEvent();
    EXPECT_EQ(host.questions.size(), c.questions);
    EXPECT_EQ(static_cast<std::size_t>(host.chases), c.chases);
  }
}

// A chase of the day's roll: one officer, who gets the player after a failed run.
void ScriptFatalChase(Draws& draws, ScriptedHost& host, int damage) {
  // 76 starts the event, and 50 makes it a chase.
  draws.Then(0, 100, 76).Then(0, 100, 50).Then(1, 5, 1);
  draws.Then(0, 100, 99).Then(0, 100, 0).Then(0, 5, damage);  // run fails, the shot hits
  // The host always answers Run.
  host.onChoose = [](const ChaseView&) { return ChaseChoice::Run; };
}

TEST_F(DayAdvance, ADeathStopsTheDayBeforeItsMarket) {
  doc.m_nHealth = 4;
  doc.m_nDay = 10;
  for (int i = 0; i < kNumDrugs; ++i) doc.m_nDrugPrice[i] = 100 + i;
  {
    Draws draws;  // nothing is drawn after the fatal shot
    ScriptFatalChase(draws, host, 4);
    // The chase happens after the move, so the location is already 2. The market is never drawn,
    // and the old prices stay.
    doc.Jet(2);
  }
  EXPECT_EQ(doc.m_nHealth, 0);
  EXPECT_EQ(doc.m_nLocation, 2);
  for (int i = 0; i < kNumDrugs; ++i) EXPECT_EQ(doc.m_nDrugPrice[i], 100 + i);
  // Only the fatal run's message is shown.
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0],
            "You can't lose him!\n\nHe's firing on you, man!\nYou've been hit for 4!\n"
            "He wasted you, man!  What a drag!");
}

TEST_F(DayAdvance, DaysInJailPastTheLastDayAreCutBack) {
  doc.m_nDay = 28;
  doc.m_nDrugQty[0] = 5;
  doc.m_nCoatUsed = 5;
  doc.m_nCash = 100000;
  Draws draws;
  draws.Then(0, 100, 76).Then(0, 100, 50).Then(1, 5, 1);
  // After interest the stored net worth is 100000 - 6050.
  draws.Then(0, 100, 50).Then(93950 / 8, 93950 / 4, 20000).Then(1, 4, 3);
  QuietMarket(draws, doc, 5);
  // Jet makes the day 29, and 3 days would reach 32, so the day is held at 30.
  doc.Jet(5);
  EXPECT_EQ(doc.m_nDay, 30);
  // The fine comes out of cash alone: 100000 - 20000.
  EXPECT_EQ(doc.m_nCash, 80000);
  EXPECT_EQ(host.sounds, (std::vector<std::string>{"Sounds\\CopChase.wav", "Sounds\\jaildoor.wav"}));
}

TEST_F(DayAdvance, NewGameKeepsTheSettingsAndRollsBeforeThePrices) {
  doc.m_strPlayerName = "Ann";
  doc.m_nLocation = 5;
  doc.m_bGameOver = 1;
  doc.m_arrDrugs[0].Name = "Lemon";
  doc.m_nHitProb = 40;
  doc.m_nCash = 1;
  doc.m_nDebt = 0;
  doc.m_nDay = 30;
  doc.m_nHealth = 3;
  doc.m_nDrugQty[3] = 9;
  doc.m_nDrugAvgPrice[3] = 9;
  doc.m_nGunQty[1] = 2;
  doc.m_nGuns = 2;
  doc.m_nDrugEvent[4] = 2;
  Draws draws;
  // The first day's event: a find, made before any price exists.
  draws.Then(0, 100, 76).Then(0, 100, 40).Then(0, 100, 40).Then(3, 7, 3);
  // Five blind tries find nothing carried, which shows the old holding of drug 3 is already gone
  // when the event runs.
  for (int t = 0; t < 5; ++t) draws.Then(0, 12, t);
  // Drug 0, renamed Lemon, is found, 4 of it.
  draws.Then(0, 12, 0).Then(3, 7, 4);
  QuietMarket(draws, doc, 5);
  doc.NewGame();

  // The find uses the renamed drug, so the drug table survives NewGame.
  EXPECT_EQ(host.log, "You find 4 Lemon on a dead dude in the subway!\r\n");
  EXPECT_EQ(doc.m_strPlayerName, "Ann");
  EXPECT_EQ(doc.m_nLocation, 5);
  EXPECT_EQ(doc.m_bGameOver, 1);
  EXPECT_EQ(doc.m_nHitProb, 40);
  // Money, day, health, holdings and drug events reset to the starting figures.
  EXPECT_EQ(doc.m_nCash, 2000);
  EXPECT_EQ(doc.m_nDebt, 5500);
  EXPECT_EQ(doc.m_nNetWorth, -3500);
  EXPECT_EQ(doc.m_nDay, 1);
  EXPECT_EQ(doc.m_nHealth, 100);
  EXPECT_EQ(doc.m_nDrugQty[0], 4);
  EXPECT_EQ(doc.m_nDrugQty[3], 0);
  EXPECT_EQ(doc.m_nDrugAvgPrice[3], 0);
  EXPECT_EQ(doc.m_nGunQty[1], 0);
  EXPECT_EQ(doc.m_nGuns, 0);
  EXPECT_EQ(doc.m_nCoatUsed, 4);
  EXPECT_EQ(doc.m_nCoatSize, 100);
  EXPECT_EQ(doc.m_nDrugEvent[4], 0);
  EXPECT_EQ(doc.m_nDrugPrice[0], 1000);
}

TEST_F(DayAdvance, NewGameDrawsThePricesEvenAfterADeath) {
  // Each cop's damage draw now runs to 200, so 150 kills from full health.
  doc.m_nCopDamage = 200;
  Draws draws;
  draws.Then(0, 100, 76).Then(0, 100, 50).Then(1, 5, 1);
  draws.Then(0, 100, 99).Then(0, 100, 0).Then(0, 200, 150);
  host.onChoose = [](const ChaseView&) { return ChaseChoice::Run; };
  QuietMarket(draws, doc, 0);
  doc.NewGame();
  EXPECT_EQ(doc.m_nHealth, 0);
  // The first day's prices are still drawn after the death.
  EXPECT_EQ(doc.m_nDrugPrice[0], 1000);
}

}  // namespace
