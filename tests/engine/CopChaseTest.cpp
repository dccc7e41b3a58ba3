/*
 * Checks police chases: how CVTrixDoc::StartCopChase sizes and opens one from the player's money,
 * and how CCopChase resolves running, fighting and staying. Each test scripts the random draws in
 * order with Draws, naming the range each draw should use and the value it gives. A ScriptedHost
 * records the messages, questions, headings and sounds the chase sends out, and supplies the
 * player's answers. The fixture's helpers change holdings and money together, so the gun count,
 * coat space and stored net worth stay in step with the quantities.
 */
#include <climits>

#include "CopChase.h"
#include "TestSupport.h"
#include "VTrixDoc.h"

namespace {

using vtrix_test::Draws;
using vtrix_test::ScriptedHost;

class CopChaseTest : public ::testing::Test {
 protected:
  // Every test in the fixture talks to the scripted host unless it removes it.
  CopChaseTest() { doc.SetHost(&host); }

  // Adds `qty` of gun `g`, keeping the total gun count and the coat space (qty times the gun's
  // Space) in step.
  void GiveGun(int g, int qty = 1) {
    doc.m_nGunQty[g] += qty;
    doc.m_nGuns += qty;
    doc.m_nCoatUsed += qty * doc.m_arrGuns[g].Space;
  }
  // Adds drug quantity, one unit of coat space per unit, and sets the average price outright.
  void Carry(int drug, int qty, int avg) {
    doc.m_nDrugQty[drug] += qty;
    doc.m_nDrugAvgPrice[drug] = avg;
    doc.m_nCoatUsed += qty;
  }
  // Sets the three money figures and stores the net worth that follows from them.
  void Money(int cash, int bank, int debt) {
    doc.m_nCash = cash;
    doc.m_nBank = bank;
    doc.m_nDebt = debt;
    doc.StoreNetWorth();
  }

  CVTrixDoc doc;
  ScriptedHost host;
};

TEST_F(CopChaseTest, TheNetWorthAsItStandsDecidesTheCops) {
  struct Case {
    int netWorth, lo, hi;
  };
  // Cop ranges by net worth: up to 100000 draws 1 to 5, up to 500000 draws 2 to 8, up to 1000000
  // draws 6 to 12, up to 3000000 draws 7 to 14, and above that 11 to 27. Each boundary is checked
  // from both sides.
  const Case cases[] = {
      {-3500, 1, 5},      {100000, 1, 5},    {100001, 2, 8},    {500000, 2, 8},
      {500001, 6, 12},    {1000000, 6, 12},  {1000001, 7, 14},  {3000000, 7, 14},
      {3000001, 11, 27},  {INT_MAX, 11, 27},
  };
  for (const Case& c : cases) {  // nothing carried: the player stays and is let go
    SCOPED_TRACE(c.netWorth);
    Money(c.netWorth, 0, 0);
    doc.m_nNetWorth = 0;  // a stale stored figure is not what counts
    Draws draws;
    // The top of the expected range: another range turns the same raw value into another count.
    draws.Then(c.lo, c.hi, c.hi - 1);
    doc.StartCopChase("", "");
    // The cop count reaches the host through chaseCops.
    EXPECT_EQ(host.chaseCops.back(), c.hi - 1);
  }
}

TEST_F(CopChaseTest, CallersHeadingFitsTheCopsAndIsFilledIn) {
  struct Case {
    int cops;
    std::string opening;
  };
  // Only the first %s and the first %d of the chosen template are filled. With one cop the "100%d"
  // survives as written. With four cops the name and 3 deputies fill in, while the later %s%d
  // stays.
  const std::string one = "Officer %s spots you dropping 100%d Pure, and chases you!";
  const std::string many = "Officer %s and %d of his deputies spot you dropping %s%d, and chase you!";
  const Case cases[] = {
      {1, "Officer HardAss spots you dropping 100%d Pure, and chases you!"},
      {4, "Officer HardAss and 3 of his deputies spot you dropping %s%d, and chase you!"},
  };
  for (const Case& c : cases) {
    host = ScriptedHost();
    Draws draws;
    draws.Then(1, 5, c.cops);
    // The first template is used for one cop and the second for more.
    doc.StartCopChase(one, many);
    EXPECT_EQ(host.chaseHeadings.back(), c.opening);
  }
}

TEST_F(CopChaseTest, WithoutScreensTheChaseIsSkipped) {
  // With no host the chase never runs: nothing carried is taken and no health is lost.
  doc.SetHost(nullptr);
  Carry(0, 10, 1000);
  Draws draws;
  draws.Then(1, 5, 2);
  doc.StartCopChase("", "");
  EXPECT_EQ(doc.m_nDrugQty[0], 10);
  EXPECT_EQ(doc.m_nHealth, 100);
}

TEST_F(CopChaseTest, RunAway) {
  CCopChase chase(doc, 1);
  chase.Open();
  // One cop gives the single-officer heading, and Open also plays the chase sound.
  EXPECT_EQ(chase.m_strChaseText, "Office HardAss is chasing you!");
  EXPECT_EQ(host.sounds, std::vector<std::string>{"Sounds\\CopChase.wav"});
  Draws draws;
  draws.Then(0, 100, 69);  // escape chance 70
  // Run returns true when the chase is over.
  EXPECT_TRUE(chase.Run());
  EXPECT_EQ(host.messages, std::vector<std::string>{"You lose him in the alleys."});
}

TEST_F(CopChaseTest, FailedRunDrawsTheirFire) {
  struct Case {
    int cops, run, hit;
    std::vector<int> damage;
    std::string text;
    int health;
  };
  // With n cops the escape chance is 70 - 2(n-1) and the hit chance is 65 + 2(n-1). A draw below
  // the chance succeeds, so a run draw equal to it fails and a hit draw equal to it misses. Each
  // cop draws 0 to 5 damage and the hits add up, though three zero draws still cost 1.
  const Case cases[] = {
      // 3 cops: escape 70 - 2 x 2 = 66, hit 65 + 2 x 2 = 69.
      {3, 66, 68, {0, 0, 0},
       "You can't lose them!\n\nThey're firing on you, man!\nYou've been hit for 1!\n", 99},
      {3, 66, 69, {}, "You can't lose them!\n\nThey're firing on you, man!\nThey missed!", 100},
      {1, 70, 64, {4}, "You can't lose him!\n\nHe's firing on you, man!\nYou've been hit for 4!\n",
       96},
      {1, 99, 65, {}, "You can't lose him!\n\nHe's firing on you, man!\nHe missed!", 100},
      {2, 68, 66, {4, 3},
       "You can't lose them!\n\nThey're firing on you, man!\nYou've been hit for 7!\n", 93},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    host = ScriptedHost();
    doc.m_nHealth = 100;
    CCopChase chase(doc, c.cops);
    Draws draws;
    draws.Then(0, 100, c.run).Then(0, 100, c.hit);
    for (int d : c.damage) draws.Then(0, 5, d);
    // A failed run leaves the chase going, so Run returns false even after a hit.
    EXPECT_FALSE(chase.Run());
    EXPECT_EQ(host.messages, std::vector<std::string>{c.text});
    EXPECT_EQ(doc.m_nHealth, c.health);
  }
}

TEST_F(CopChaseTest, DamageThatMeetsHealthWastesThePlayer) {
  struct Case {
    int cops;
    std::vector<int> damage;
    std::string text;
  };
  const Case cases[] = {
      {1, {4}, "You can't lose him!\n\nHe's firing on you, man!\nYou've been hit for 4!\n"
               "He wasted you, man!  What a drag!"},
      {2, {1, 3}, "You can't lose them!\n\nThey're firing on you, man!\nYou've been hit for 4!\n"
                  "They wasted you, man!  What a drag!"},
  };
  for (const Case& c : cases) {
    host = ScriptedHost();
    doc.m_nHealth = 4;
    CCopChase chase(doc, c.cops);
    Draws draws;
    // The run draw of 99 fails and the hit draw of 0 always hits.
    draws.Then(0, 100, 99).Then(0, 100, 0);
    for (int d : c.damage) draws.Then(0, 5, d);
    // Damage equal to the remaining health ends the chase at health 0, and the death line joins
    // the same message.
    EXPECT_TRUE(chase.Run());
    EXPECT_EQ(doc.m_nHealth, 0);
    EXPECT_EQ(host.messages, std::vector<std::string>{c.text});
  }
}

TEST_F(CopChaseTest, FightNeedsGuns) {
  CCopChase chase(doc, 1);
  // With no guns CanFight is false, and Fight returns false at once, with no draw and no message.
  EXPECT_FALSE(chase.CanFight());
  Draws none;
  EXPECT_FALSE(chase.Fight());
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(CopChaseTest, KillingTheOfficerAndTheDoctor) {
  struct Case {
    int health, cash, found, price, offer;
    std::optional<bool> answer;  // empty: the doctor is not offered
    int healthAfter, cashAfter;
  };
  // Health 50 makes the price range 1000 to 2000 - 5 x 50 = 1750. An offer draw below 75 offers
  // the doctor, but only if the cash after the find covers the price. Paying restores health to
  // 100, so 100 + 2000 - 1200 leaves 900. At full health no question is asked.
  const Case cases[] = {
      {50, 100, 2000, 1200, 74, true, 100, 900},
      {50, 100, 2000, 1200, 74, false, 50, 2100},
      {50, 100, 2000, 1200, 75, std::nullopt, 50, 2100},  // the offer draw
      {50, 0, 1500, 1501, 0, std::nullopt, 50, 1500},     // the price is more than the cash
      {50, 0, 1500, 1500, 0, true, 100, 0},
      {100, 100, 2000, 1000, 0, std::nullopt, 100, 2100},  // full health
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.health << " " << c.cash << " " << c.offer);
    host = ScriptedHost();
    doc.m_nGunQty.fill(0);
    doc.m_nGuns = 0;
    GiveGun(0);
    doc.m_nHealth = c.health;
    Money(c.cash, 10, 5500);
    if (c.answer) host.answers.push_back(*c.answer);
    CCopChase chase(doc, 1);
    ASSERT_TRUE(chase.CanFight());
    {
      Draws draws;
      draws.Then(0, 1, 0).Then(0, 5, 0);  // alone, the officer is always hit
      draws.Then(1500, 3000, c.found);
      draws.Then(1000, 2000 - 5 * c.health, c.price).Then(0, 100, c.offer);
      // Killing the only cop ends the chase, so Fight returns true.
      EXPECT_TRUE(chase.Fight());  // the officer does not fire again
    }
    EXPECT_EQ(host.messages, std::vector<std::string>{"You killed Officer HardAss! \n\n You find $" +
                                                      std::to_string(c.found) + " on his corpse!"});
    if (c.answer) {
      EXPECT_EQ(host.questions, std::vector<std::string>{"Do you pay a doctor $" +
                                                         std::to_string(c.price) + " to sew you up?"});
    } else {
      EXPECT_TRUE(host.questions.empty());
    }
    EXPECT_EQ(doc.m_nHealth, c.healthAfter);
    EXPECT_EQ(doc.m_nCash, c.cashAfter);
    // The found cash and any doctor's fee reach the stored net worth, alongside bank 10 and debt
    // 5500.
    EXPECT_EQ(doc.m_nNetWorth, c.cashAfter + 10 - 5500);
  }
}

TEST_F(CopChaseTest, ShootingADeputyChangesTheHeadingAndTheirFire) {
  GiveGun(1);
  CCopChase chase(doc, 2);
  chase.Open();
  EXPECT_EQ(chase.m_strChaseText, "Officer HardAss and 1 of his deputies are  chasing you!");
  Draws draws;
  draws.Then(0, 2, 1).Then(0, 9, 2);  // toughness 1 x 2 = 2, the .38 hits for 2
  draws.Then(0, 100, 65);             // one cop left: hit chance 65, no deputy bonus
  // The shot deputy leaves one cop, the heading falls back to the single-officer form, and the
  // chase goes on.
  EXPECT_FALSE(chase.Fight());
  EXPECT_EQ(chase.m_nCops, 1);
  EXPECT_EQ(chase.m_strChaseText, "Office HardAss is chasing you!");
  EXPECT_EQ(host.messages,
            std::vector<std::string>{"You got one, man!\n\nHe's firing on you, man!\nHe missed!"});
}

TEST_F(CopChaseTest, AMissedShotAndEveryGunFires) {
  GiveGun(0, 2);
  GiveGun(3);
  CCopChase chase(doc, 5);
  chase.Open();
  Draws draws;
  // The toughness draw's range runs up to the cop count, and its value is doubled.
  draws.Then(0, 5, 4);                               // toughness 4 x 2 = 8
  // Every gun carried fires with one draw each, the two of gun 0 separately. The hits 3 + 2 + 2 =
  // 7 fall short of toughness 8, so no cop falls.
  draws.Then(0, 5, 3).Then(0, 5, 2).Then(0, 7, 2);  // 7: a miss
  // With five cops the hit chance is 65 + 2 x 4 = 73, so 72 hits, and the five damage draws sum to
  // 3.
  draws.Then(0, 100, 72).Then(0, 5, 0).Then(0, 5, 1).Then(0, 5, 0).Then(0, 5, 2).Then(0, 5, 0);
  EXPECT_FALSE(chase.Fight());
  EXPECT_EQ(chase.m_nCops, 5);
  EXPECT_EQ(host.messages,
            std::vector<std::string>{
                "You missed!\n\nThey're firing on you, man!\nYou've been hit for 3!\n"});
  EXPECT_EQ(doc.m_nHealth, 97);
  EXPECT_EQ(chase.m_strChaseText, "Officer HardAss and 4 of his deputies are  chasing you!");
}

TEST_F(CopChaseTest, FriskWithOnlyGuns) {
  GiveGun(2);
  Money(5000, 0, 0);
  CCopChase chase(doc, 1);
  Draws none;
  // Carrying no drugs, Stay ends the chase without a draw. The cash and the gun stay, and the
  // gun's 4 units of coat space remain used.
  EXPECT_TRUE(chase.Stay());
  EXPECT_EQ(host.messages,
            std::vector<std::string>{"The police frisk you, but you are not carrying any drugs!  "
                                     "They let you go with a reluctant apology."});
  EXPECT_EQ(doc.m_nCash, 5000);
  EXPECT_EQ(doc.m_nGunQty[2], 1);
  EXPECT_EQ(doc.m_nCoatUsed, 4);
}

TEST_F(CopChaseTest, StayingIsPaidFromCashThenBankThenDebt) {
  struct Case {
    int cash, bank, debt;
    int lawyer, drawn, days;  // days 0: court fees
    int cashAfter, bankAfter, debtAfter, dayAfter;
    std::string text;
  };
  // A lawyer draw below 10 drops the charges for court fees and no jail; otherwise 1 to 4 days are
  // drawn and fines charged. The fee is drawn between an eighth and a quarter of the net worth. It
  // comes from cash, then bank, then is added to debt, so 2499 against cash 1000 and bank 9000
  // leaves bank 7501. With debt INT_MAX - 10, the eighth truncates to -268435454, the fee becomes
  // 5000 and the debt is held at INT_MAX.
  const Case cases[] = {
      {10000, 0, 0, 9, 2000, 0, 8000, 0, 0, 29,
       "The police confiscate all your drugs, but your lawyer gets the criminal charges "
       "dropped on a technicality!  Court fees are $2000."},
      {10000, 0, 0, 10, 2000, 1, 8000, 0, 0, 30,
       "The police confiscate all your drugs and you spend 1 day in jail.  You are charged "
       "$2000 in fines"},
      {1000, 9000, 0, 50, 2499, 3, 0, 7501, 0, 32,
       "The police confiscate all your drugs and you spend 3 days in jail.  You are charged "
       "$2499 in fines"},
      // A net worth below 8 makes it 5000, more than cash and bank together.
      {1000, 500, 2000, 9, -100, 0, 0, 0, 5500, 29,
       "The police confiscate all your drugs, but your lawyer gets the criminal charges "
       "dropped on a technicality!  Court fees are $5000."},
      {7, 0, 0, 9, 0, 0, 0, 0, 4993, 29,
       "The police confiscate all your drugs, but your lawyer gets the criminal charges "
       "dropped on a technicality!  Court fees are $5000."},
      {0, 0, INT_MAX - 10, 9, -268435454, 0, 0, 0, INT_MAX, 29,
       "The police confiscate all your drugs, but your lawyer gets the criminal charges "
       "dropped on a technicality!  Court fees are $5000."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cash << " " << c.bank << " " << c.debt);
    host = ScriptedHost();
    doc.m_nDay = 29;
    doc.m_nGunQty.fill(0);
    doc.m_nGuns = 0;
    doc.m_nCoatUsed = 0;
    doc.m_nDrugQty.fill(0);
    GiveGun(1);
    Carry(0, 10, 1000);
    Carry(11, 3, 400);
    Money(c.cash, c.bank, c.debt);
    const int worth = doc.m_nNetWorth;
    CCopChase chase(doc, 1);
    {
      Draws draws;
      // The fee range comes from the net worth stored by Money, truncated toward zero at each end.
      draws.Then(0, 100, c.lawyer).Then(worth / 8, worth / 4, c.drawn);
      if (c.days > 0) draws.Then(1, 4, c.days);
      EXPECT_TRUE(chase.Stay());
    }
    EXPECT_EQ(host.messages, std::vector<std::string>{c.text});
    EXPECT_EQ(doc.m_nCash, c.cashAfter);
    EXPECT_EQ(doc.m_nBank, c.bankAfter);
    EXPECT_EQ(doc.m_nDebt, c.debtAfter);
    // The expected figure is summed in long long and held at INT_MIN, so the check itself cannot
    // overflow.
    EXPECT_EQ(doc.m_nNetWorth,
              std::max<long long>(INT_MIN, 0LL + c.cashAfter + c.bankAfter - c.debtAfter));
    EXPECT_EQ(doc.m_nDay, c.dayAfter);  // not held to the last day here
    // The jail door sounds only when days are served.
    EXPECT_EQ(host.sounds, c.days > 0 ? std::vector<std::string>{"Sounds\\jaildoor.wav"}
                                      : std::vector<std::string>{});
    // Every drug is confiscated and its average price cleared, while the gun and its coat space
    // are kept.
    for (int i = 0; i < kNumDrugs; ++i) {
      EXPECT_EQ(doc.m_nDrugQty[i], 0);
      EXPECT_EQ(doc.m_nDrugAvgPrice[i], 0);
    }
    EXPECT_EQ(doc.m_nGunQty[1], 1);
    EXPECT_EQ(doc.m_nCoatUsed, 4);
  }
}

}  // namespace
