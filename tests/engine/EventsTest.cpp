// The offers and encounters of the way from one district to the next.
#include <climits>

#include "TestSupport.h"
#include "VTrixDoc.h"

namespace {

using vtrix_test::Draws;
using vtrix_test::ScriptedHost;

class Events : public ::testing::Test {
 protected:
  // Every test talks to the scripted host unless it removes it.
  Events() { doc.SetHost(&host); }

  // Adds drug quantity and one unit of coat space per unit carried.
  void Carry(int drug, int qty) {
    doc.m_nDrugQty[drug] += qty;
    doc.m_nCoatUsed += qty;
  }
  // The five blind tries of PickCarriedDrug, all on drugs not carried in quantity.
  static void MissFiveTimes(Draws& draws, int drug = 0) {
    for (int t = 0; t < 5; ++t) draws.Then(0, 12, drug);
  }
  // An event's text goes to the log, ended by CRLF, and to a message box.
  void ExpectAnnounced(const std::string& text) {
    EXPECT_EQ(host.log, text + "\r\n");
    EXPECT_EQ(host.messages, std::vector<std::string>{text});
  }

  CVTrixDoc doc;
  ScriptedHost host;
};

// --- offers ---

TEST_F(Events, TrenchcoatOffer) {
  struct Case {
    int cash, price;
    std::optional<bool> answer;  // empty: not offered
    int coat, cashAfter;
  };
  // An offer draw of 49 picks the trenchcoat and 50 picks the gun. Buying the coat adds 20 units
  // for the drawn price. When the price is above the cash, no question is asked.
  const Case cases[] = {
      {2000, 250, true, 120, 1750},
      {2000, 250, false, 100, 2000},
      {250, 250, true, 120, 0},
      {249, 250, std::nullopt, 100, 249},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cash);
    host = ScriptedHost();
    doc.m_nCoatSize = 100;
    doc.m_nCash = c.cash;
    doc.StoreNetWorth();
    if (c.answer) host.answers.push_back(*c.answer);
    {
      Draws draws;
      draws.Then(0, 100, 49).Then(200, 300, c.price);
      doc.OfferPurchase();
    }
    EXPECT_EQ(host.questions.size(), c.answer ? 1u : 0u);
    if (c.answer) {
      EXPECT_EQ(host.questions[0], "Would you like to buy a bigger trenchcoat for $250?");
    }
    EXPECT_EQ(doc.m_nCoatSize, c.coat);
    EXPECT_EQ(doc.m_nCash, c.cashAfter);
    EXPECT_EQ(doc.m_nNetWorth, c.cashAfter - doc.m_nDebt);
    EXPECT_EQ(host.log, "");
  }
}

TEST_F(Events, GunOffer) {
  struct Case {
    int cash, coatUsed, heldBefore;
    std::optional<bool> answer;
    int qty, avg, cashAfter;
  };
  // Draw 1 of 0 to 4 picks the .38, offered at a tenth of its 3500 shop price. Buying one onto one
  // bought at 3500 averages (3500 + 350) / 2 = 1925.
  const Case cases[] = {
      {2000, 0, 0, true, 1, 350, 1650},
      {2000, 0, 1, true, 2, 1925, 1650},  // one .38 already, bought at the shop for 3500
      {2000, 0, 0, false, 0, 0, 2000},
      {349, 0, 0, std::nullopt, 0, 0, 349},   // a tenth of the price is more than the cash
      {2000, 97, 0, std::nullopt, 0, 0, 2000},  // 3 free, the gun takes 4
      {350, 96, 0, true, 1, 350, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cash << " " << c.coatUsed << " " << c.heldBefore);
    host = ScriptedHost();
    doc.m_nCash = c.cash;
    // Each .38 already held takes its 4 units of coat space.
    doc.m_nCoatUsed = c.coatUsed + 4 * c.heldBefore;
    doc.m_nGunQty[1] = c.heldBefore;
    doc.m_nGunAvgPrice[1] = c.heldBefore ? 3500 : 0;
    doc.m_nGuns = c.heldBefore;
    doc.StoreNetWorth();
    doc.m_bCanBuyGun = 0;
    if (c.answer) host.answers.push_back(*c.answer);
    {
      Draws draws;
      draws.Then(0, 100, 50).Then(0, 4, 1);
      doc.OfferPurchase();
    }
    if (c.answer) {
      ASSERT_EQ(host.questions.size(), 1u);
      EXPECT_EQ(host.questions[0], "Would you like to buy a .38 for $350?");
    } else {
      EXPECT_TRUE(host.questions.empty());
    }
    EXPECT_EQ(doc.m_nGunQty[1], c.qty);
    EXPECT_EQ(doc.m_nGunAvgPrice[1], c.avg);
    EXPECT_EQ(doc.m_nGuns, c.qty);
    EXPECT_EQ(doc.m_nCoatUsed, c.coatUsed + 4 * c.qty);
    EXPECT_EQ(doc.m_nCash, c.cashAfter);
    EXPECT_EQ(doc.m_nNetWorth, c.cashAfter - doc.m_nDebt);
    EXPECT_EQ(doc.m_bCanBuyGun, 0);  // the shop's purchase of the day is another matter
  }
}

TEST_F(Events, WithoutScreensEveryOfferIsDeclined) {
  doc.SetHost(nullptr);
  Draws draws;
  // Two offers, the trenchcoat and then the gun. With no host each is declined without a question,
  // leaving cash, coat and guns as they were.
  draws.Then(0, 100, 0).Then(200, 300, 200);
  draws.Then(0, 100, 99).Then(0, 4, 0);
  doc.OfferPurchase();
  doc.OfferPurchase();
  EXPECT_EQ(doc.m_nCash, 2000);
  EXPECT_EQ(doc.m_nCoatSize, 100);
  EXPECT_EQ(doc.m_nGuns, 0);
}

// --- encounters ---

TEST_F(Events, MuggingLeavesAboutATenth) {
  struct Case {
    int cash, r, left;
  };
  // A mugging draw of 9 cuts the cash to a fraction set by r. Of 1000, an r of 80 leaves 79 and an
  // r of 94 leaves 93. Empty cash stays 0, and INT_MAX comes out without overflow.
  const Case cases[] = {{1000, 80, 79}, {1000, 94, 93}, {0, 90, 0}, {INT_MAX, 94, 201661801}};
  for (const Case& c : cases) {
    host = ScriptedHost();
    doc.m_nCash = c.cash;
    {
      Draws draws;
      draws.Then(0, 100, 9).Then(80, 95, c.r);
      doc.RandomEncounter();
    }
    EXPECT_EQ(doc.m_nCash, c.left);
    // The stored net worth is refreshed against the starting debt of 5500.
    EXPECT_EQ(doc.m_nNetWorth, c.left - 5500);
    ExpectAnnounced("You were mugged in the subway!");
  }
}

TEST_F(Events, FriendGivesDrugs) {
  Draws draws;
  // 10 makes a friend give drugs, and 5 is the amount. The five misses find nothing carried, so
  // the gift is the drawn drug, 3.
  draws.Then(0, 100, 10).Then(3, 7, 5);
  MissFiveTimes(draws);
  draws.Then(0, 12, 3);
  doc.RandomEncounter();
  ExpectAnnounced("You meet a friend! He gives you 5 Heroin");
  EXPECT_EQ(doc.m_nDrugQty[3], 5);
  EXPECT_EQ(doc.m_nCoatUsed, 5);
  // A gift leaves the average price at 0.
  EXPECT_EQ(doc.m_nDrugAvgPrice[3], 0);
}

TEST_F(Events, FriendIsGivenDrugs) {
  Carry(7, 10);
  doc.m_nDrugAvgPrice[7] = 1234;
  Draws draws;
  // 29 makes the player give to the friend. The first try, drug 0, misses, and drug 7 is found
  // with enough carried.
  draws.Then(0, 100, 29).Then(3, 7, 4).Then(0, 12, 0).Then(0, 12, 7);
  doc.RandomEncounter();
  ExpectAnnounced("You meet a friend! You give him 4 GHB");
  EXPECT_EQ(doc.m_nDrugQty[7], 6);
  EXPECT_EQ(doc.m_nCoatUsed, 6);
  // Giving away keeps the average price.
  EXPECT_EQ(doc.m_nDrugAvgPrice[7], 1234);
}

TEST_F(Events, FriendsGiftWithoutRoomIsRefused) {
  struct Case {
    bool found;  // PickCarriedDrug finds the GHB carried; otherwise a random drug is named
    std::string text;
  };
  const Case cases[] = {
      {true, "Your friend tries to give you 4 GHB, but you don't have enough room!"},
      {false, "Your friend tries to give you 4 Morphine, but you don't have enough room!"},
  };
  for (const Case& c : cases) {
    host = ScriptedHost();
    doc.m_nDrugQty.fill(0);
    doc.m_nCoatUsed = 0;
    // 98 units used leave too little room for 4 more.
    Carry(7, 98);
    {
      Draws draws;
      // 20 is a gift from the friend, and 4 is the amount.
      draws.Then(0, 100, 20).Then(3, 7, 4);
      if (c.found) {
        draws.Then(0, 12, 7);
      } else {
        MissFiveTimes(draws);
        draws.Then(0, 12, 9);
      }
      doc.RandomEncounter();
    }
    ExpectAnnounced(c.text);
    EXPECT_EQ(doc.m_nDrugQty[7], 98);
    EXPECT_EQ(doc.m_nCoatUsed, 98);
  }
}

TEST_F(Events, PoliceDogs) {
  Carry(1, 10);
  Draws draws;
  // 30 brings the dogs and 6 is the amount dropped. The carried Cocaine (drug 1) is found on the
  // first try, and 3 is the number of blocks.
  draws.Then(0, 100, 30).Then(3, 7, 6).Then(0, 12, 1).Then(3, 7, 3);
  doc.RandomEncounter();
  ExpectAnnounced("Police dogs chase you for 3 blocks! You dropped some Cocaine!  That's a drag, man!");
  EXPECT_EQ(doc.m_nDrugQty[1], 4);
  EXPECT_EQ(doc.m_nCoatUsed, 4);
}

TEST_F(Events, FindOnADeadDude) {
  struct Case {
    int coatUsed;
    std::string text;
    int qty;
  };
  // 94 used plus 6 found fills the coat exactly, so the find is kept. At 95 it does not fit and
  // nothing is added.
  const Case cases[] = {
      {94, "You find 6 Ecstasy on a dead dude in the subway!", 6},
      {95, "You find 6 Ecstasy on a dead dude in the subway, but you don't have room for it!", 0},
  };
  for (const Case& c : cases) {
    host = ScriptedHost();
    doc.m_nDrugQty[4] = 0;
    doc.m_nCoatUsed = c.coatUsed;
    {
      Draws draws;
      draws.Then(0, 100, 49).Then(3, 7, 3);
      MissFiveTimes(draws);
      // After the blind tries, drug 4 and a quantity of 6 are drawn.
      draws.Then(0, 12, 4).Then(3, 7, 6);
      doc.RandomEncounter();
    }
    ExpectAnnounced(c.text);
    EXPECT_EQ(doc.m_nDrugQty[4], c.qty);
    EXPECT_EQ(doc.m_nCoatUsed, c.coatUsed + c.qty);
  }
}

TEST_F(Events, MamasBrownies) {
  struct Case {
    int hashish, pot, drawn;
    int hashishAfter, potAfter;
    std::string name;
  };
  // The larger of Hashish (drug 2) and Pot (drug 11) is eaten, Hashish on a tie. The drawn amount
  // is cut to what is carried, so 3 Hashish with 5 drawn leaves 0.
  const Case cases[] = {
      {3, 3, 5, 0, 3, "Hashish"},  // equal: drug 2, lowered to what is carried
      {0, 1, 2, 0, 0, "Pot"},
      {4, 9, 2, 4, 7, "Pot"},
      {9, 4, 5, 4, 4, "Hashish"},
  };
  for (const Case& c : cases) {
    host = ScriptedHost();
    doc.m_nDrugQty.fill(0);
    doc.m_nCoatUsed = 0;
    Carry(2, c.hashish);
    Carry(11, c.pot);
    {
      Draws draws;
      draws.Then(0, 100, 50).Then(2, 6, c.drawn);
      doc.RandomEncounter();
    }
    ExpectAnnounced("Your mama made brownies with some of your " + c.name + "!  They were great!");
    EXPECT_EQ(doc.m_nDrugQty[2], c.hashishAfter);
    EXPECT_EQ(doc.m_nDrugQty[11], c.potAfter);
    EXPECT_EQ(doc.m_nCoatUsed, c.hashishAfter + c.potAfter);
  }
}

TEST_F(Events, NothingHappensWithoutBrowniesOrBetweenSixtyAndSixtyFour) {
  Carry(5, 10);  // neither drug 2 nor drug 11
  // 50 to 59 are brownies, which need Hashish or Pot. 60 to 64 do nothing at all.
  for (int a : {50, 59, 60, 64}) {
    Draws draws;
    draws.Then(0, 100, a);
    doc.RandomEncounter();
  }
  EXPECT_EQ(host.log, "");
  EXPECT_TRUE(host.messages.empty());
  EXPECT_EQ(doc.m_nDrugQty[5], 10);
}

TEST_F(Events, SmallExpense) {
  struct Case {
    int cash, cost, what;
    std::string text;
    int cashAfter;
  };
  // 65 is a small expense: a cost of 1 to 10 and one of five things. A cost equal to the cash is
  // paid down to 0, while one more than the cash is refused and nothing is taken.
  const Case cases[] = {
      {100, 7, 3, "You stopped to smoke a Djarum", 93},
      {9, 9, 4, "You stopped to smoke a cigarette", 0},
      {8, 9, 0, "You would have liked to have a beer, but you don't have the cash!", 8},
      {0, 1, 1, "You would have liked to smoke a joint, but you don't have the cash!", 0},
  };
  for (const Case& c : cases) {
    host = ScriptedHost();
    doc.m_nCash = c.cash;
    doc.StoreNetWorth();
    {
      Draws draws;
      draws.Then(0, 100, 65).Then(1, 10, c.cost).Then(0, 5, c.what);
      doc.RandomEncounter();
    }
    ExpectAnnounced(c.text);
    EXPECT_EQ(doc.m_nCash, c.cashAfter);
    EXPECT_EQ(doc.m_nNetWorth, c.cashAfter - 5500);
  }
}

TEST_F(Events, PickCarriedDrugTriesFiveTimes) {
  Carry(6, 4);
  {
    Draws draws;
    draws.Then(0, 12, 0).Then(0, 12, 6).Then(0, 12, 6).Then(0, 12, 6).Then(0, 12, 6);
    // Only five tries are made. Drug 6 with 4 carried does not meet the 5 asked, so -1 comes back.
    EXPECT_EQ(doc.PickCarriedDrug(5), -1);  // 4 carried is not enough
  }
  {
    Draws draws;
    draws.Then(0, 12, 0).Then(0, 12, 1).Then(0, 12, 2).Then(0, 12, 3).Then(0, 12, 6);
    // The fifth try finds drug 6, and 4 carried meets the 4 asked.
    EXPECT_EQ(doc.PickCarriedDrug(4), 6);
  }
}

TEST_F(Events, WithoutScreensTheTextIsDropped) {
  doc.SetHost(nullptr);
  Draws draws;
  draws.Then(0, 100, 65).Then(1, 10, 5).Then(0, 5, 0);
  doc.RandomEncounter();
  // Without a host the expense of 5 is still paid.
  EXPECT_EQ(doc.m_nCash, 1995);
}

}  // namespace
