/*
 * Checks the market that SetDailyPrices builds each day. Scripted Draws fix every random draw in
 * the order the market takes them: three event draws, then a drug pick and prices for each event,
 * then the district's drug count and a pick and price for each ordinary drug. The fixture's
 * Manhattan helper scripts the second half for district 3 at its lowest count. Other tests seed
 * the random source and check over many days that prices stay inside the tables, that edited
 * tables still finish and that a crowded district stops.
 */
#include <algorithm>
#include <climits>

#include "MarketScript.h"
#include "TestSupport.h"
#include "VTrixDoc.h"

namespace {

using vtrix_test::Draws;
using vtrix_test::ScriptedHost;

class Market : public ::testing::Test {
 protected:
  Market() { doc.SetHost(&host); }

  // Manhattan's count at its lowest (4): the specials count toward it, and drugs from
  // 5, 7, 8, 9 (never flagged by default) other than `special` fill the rest at their
  // lowest prices.
  void Manhattan(Draws& draws, int specials, int special = -1) {
    // The count draw over 4..10 gives 4, the lowest, so with two specials only two ordinary drugs
    // are scripted.
    doc.m_nLocation = 3;
    draws.Then(4, 10, 4);
    int left = 4 - specials;
    for (int i : {5, 7, 8, 9}) {
      // The special already has its event price, so it is skipped, and drugs stop once the count
      // of 4 is filled.
      if (i == special || left == 0) continue;
      const DrugType& drug = doc.m_arrDrugs[i];
      draws.Then(0, 12, i).Then(drug.MinPrice, drug.MaxPrice, drug.MinPrice);
      --left;
    }
  }

  // A price of 0 means the drug is not on sale today, so only nonzero prices are counted.
  int OnSale() const {
    return static_cast<int>(std::count_if(doc.m_nDrugPrice.begin(), doc.m_nDrugPrice.end(),
                                          [](int p) { return p != 0; }));
  }

  CVTrixDoc doc;
  ScriptedHost host;
};

TEST_F(Market, AQuietDayAnnouncesNothing) {
  Draws draws;
  vtrix_test::QuietMarket(draws, doc, 0);
  doc.SetDailyPrices();
  EXPECT_EQ(host.log, "");
  EXPECT_TRUE(host.messages.empty());
  // District 0's lowest count is 7 and QuietMarket picks drugs 0 to 6, each at its MinPrice.
  EXPECT_EQ(OnSale(), 7);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(doc.m_nDrugPrice[i], doc.m_arrDrugs[i].MinPrice);
  for (int e : doc.m_nDrugEvent) EXPECT_EQ(e, 0);
}

TEST_F(Market, ThreeDrawsGiveTheNumberOfEvents) {
  struct Case {
    int first, second, third, events;
  };
  // An event needs the first draw below 70, a second needs the next below 40, and a third below 5.
  // A failed draw ends the chain: 69, 40, 0 gives one event, and 99 gives none whatever follows.
  const Case cases[] = {
      {70, 0, 0, 0}, {69, 40, 0, 1}, {0, 39, 5, 2}, {69, 39, 4, 3}, {99, 39, 4, 0},
  };
  // Crashes of Acid, Hashish and Ecstasy, placed as far as the count goes.
  const int crashed[] = {0, 2, 4};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << " " << c.second << " " << c.third);
    host = ScriptedHost();
    {
      Draws draws;
      draws.Then(0, 100, c.first).Then(0, 100, c.second).Then(0, 100, c.third);
      for (int k = 0; k < c.events; ++k) {
        const DrugType& drug = doc.m_arrDrugs[crashed[k]];
        draws.Then(0, 12, crashed[k]).Then(drug.MinPrice, drug.MaxPrice, drug.MinPrice);
      }
      Manhattan(draws, c.events);
      doc.SetDailyPrices();
    }
    // Acid, Hashish and Ecstasy only crash by default, so every event here leaves the value 2.
    EXPECT_EQ(std::count(doc.m_nDrugEvent.begin(), doc.m_nDrugEvent.end(), 2), c.events);
    EXPECT_EQ(OnSale(), 4);
    // All of a day's announcements arrive in one message, and none at all on a quiet day.
    EXPECT_EQ(host.messages.size(), c.events > 0 ? 1u : 0u);
  }
}

TEST_F(Market, SpikesAndCrashesAreAnnouncedByDrugNumber) {
  Draws draws;
  draws.Then(0, 100, 0).Then(0, 100, 0).Then(0, 100, 0);  // three events
  draws.Then(0, 12, 10).Then(1, 3, 2).Then(90, 250, 100);      // Speed: addicts, 100 x 4
  draws.Then(0, 12, 5);                                        // Xanax has no flag: again
  draws.Then(0, 12, 10);                                       // Speed has its event: again
  draws.Then(0, 12, 0).Then(1000, 4400, 1003);                 // Acid crash: 1003 / 4
  draws.Then(0, 12, 1).Then(1, 3, 1).Then(15000, 29000, 28999);  // Cocaine bust
  Manhattan(draws, 3);
  doc.SetDailyPrices();

  // The lines are in drug number order (Acid 0, Cocaine 1, Speed 10), not in the order the events
  // were drawn, and the log closes them with one more empty line.
  const std::string text =
      "The market is flooded with cheap home-made acid!\r\n"
      "Cops made a big Cocaine bust! Prices are outrageous!\r\n"
      "Addicts are buying Speed at ridiculous prices!\r\n";
  EXPECT_EQ(host.log, text + "\r\n");
  EXPECT_EQ(host.messages, std::vector<std::string>{text});
  EXPECT_EQ(doc.m_nDrugPrice[10], 400);
  EXPECT_EQ(doc.m_nDrugPrice[0], 250);
  // A bust prices Cocaine at the drawn 28999 x 4 = 115996.
  EXPECT_EQ(doc.m_nDrugPrice[1], 115996);
  EXPECT_EQ(doc.m_nDrugPrice[5], 1500);
  EXPECT_EQ(doc.m_nDrugEvent[0], 2);
  EXPECT_EQ(doc.m_nDrugEvent[1], 1);
  EXPECT_EQ(doc.m_nDrugEvent[10], 1);
  EXPECT_EQ(OnSale(), 4);
}

TEST_F(Market, BothFlagsGiveSpikeOrCrashByAFurtherDraw) {
  doc.m_arrDrugs[5].Cheap = 1;
  doc.m_arrDrugs[5].Expensive = 1;
  doc.m_arrDrugs[5].CheapStr = "Xanax everywhere!";
  struct Case {
    int coin;
    int event;
    int price;
    std::string text;
  };
  const Case cases[] = {
      {49, 1, 6000, "Addicts are buying Xanax at ridiculous prices!\r\n"},
      {50, 2, 375, "Xanax everywhere!\r\n"},
  };
  for (const Case& c : cases) {
    host = ScriptedHost();
    {
      Draws draws;
      draws.Then(0, 100, 0).Then(0, 100, 99).Then(0, 100, 99);  // one event
      draws.Then(0, 12, 5).Then(0, 100, c.coin);
      // Only a spike takes the 1..3 draw for its text. A coin of 49 gives a spike at 1500 x 4 =
      // 6000, and 50 gives a crash at 1500 / 4 = 375.
      if (c.event == 1) draws.Then(1, 3, 2);
      draws.Then(1500, 4400, 1500);
      Manhattan(draws, 1, 5);
      doc.SetDailyPrices();
    }
    EXPECT_EQ(doc.m_nDrugEvent[5], c.event);
    EXPECT_EQ(doc.m_nDrugPrice[5], c.price);
    EXPECT_EQ(host.messages, std::vector<std::string>{c.text});
  }
}

TEST_F(Market, ACrashWithoutTextIsAnEmptyLineAndStillAnnounced) {
  doc.m_arrDrugs[7].Cheap = 1;  // GHB, whose CheapStr is empty
  doc.m_bShowMessages = 0;
  Draws draws;
  draws.Then(0, 100, 0).Then(0, 100, 99).Then(0, 100, 99);
  draws.Then(0, 12, 7).Then(1000, 2500, 2000);
  Manhattan(draws, 1, 7);
  doc.SetDailyPrices();
  // The empty crash text still yields its line end, followed by the log's closing empty line.
  EXPECT_EQ(host.log, "\r\n\r\n");
  EXPECT_TRUE(host.messages.empty());  // announcements off: the log only
  EXPECT_EQ(doc.m_nDrugEvent[7], 2);
  EXPECT_EQ(doc.m_nDrugPrice[7], 500);
}

TEST_F(Market, ACrashPricedAtZeroCanBeRepricedAndIsStillAnnounced) {
  doc.m_arrDrugs[4].MinPrice = 1;  // Ecstasy can now crash to 3 / 4 = 0
  Draws draws;
  draws.Then(0, 100, 0).Then(0, 100, 99).Then(0, 100, 99);
  draws.Then(0, 12, 4).Then(1, 60, 3);
  doc.m_nLocation = 3;
  draws.Then(4, 10, 4);  // three ordinary drugs, Ecstasy among them
  // The crash left Ecstasy at 0, which counts as not on sale, so it can be picked again and drawn
  // a fresh price of 30. Its event stays 2, and its crash text is still announced.
  draws.Then(0, 12, 4).Then(1, 60, 30);
  draws.Then(0, 12, 5).Then(1500, 4400, 1500);
  draws.Then(0, 12, 7).Then(1000, 2500, 1000);
  doc.SetDailyPrices();
  EXPECT_EQ(doc.m_nDrugPrice[4], 30);
  EXPECT_EQ(doc.m_nDrugEvent[4], 2);
  EXPECT_EQ(host.messages, std::vector<std::string>{doc.m_arrDrugs[4].CheapStr + "\r\n"});
}

TEST_F(Market, EveryDistrictOffersItsRangeAndNeverAllTwelve) {
  doc.SetHost(nullptr);
  SeedRandom(7);
  for (int day = 0; day < 4000; ++day) {
    doc.m_nLocation = day % kNumDistricts;
    doc.SetDailyPrices();
    const District& where = doc.m_arrDistricts[doc.m_nLocation];
    const int n = OnSale();
    ASSERT_GE(n, where.MinDrugs) << where.Name;
    // The upper bound is exclusive: a district never offers its MaxDrugs.
    ASSERT_LT(n, where.MaxDrugs) << where.Name;
    for (int i = 0; i < kNumDrugs; ++i) {
      const DrugType& drug = doc.m_arrDrugs[i];
      const int p = doc.m_nDrugPrice[i];
      if (p == 0) continue;
      const int scale = doc.m_nDrugEvent[i] == 1 ? 4 : 1;
      if (doc.m_nDrugEvent[i] == 2) {
        ASSERT_GE(p, drug.MinPrice / 4);
        // A crash divides the range by 4, so its bound is MaxPrice / 4 + 1, while a spike
        // multiplies both ends by 4.
        ASSERT_LT(p, drug.MaxPrice / 4 + 1);
      } else {
        ASSERT_GE(p, drug.MinPrice * scale);
        ASSERT_LT(p, drug.MaxPrice * scale);
      }
    }
  }
}

TEST_F(Market, EventsStopOnceEveryFlaggedDrugHasOne) {
  for (DrugType& drug : doc.m_arrDrugs) drug.Cheap = drug.Expensive = 0;
  doc.m_arrDrugs[6].Expensive = 1;  // Special K alone can change its price
  Draws draws;
  // Three events are wanted, but the script holds one pick, so the market must stop looking once
  // Special K, the only flagged drug, has its event.
  draws.Then(0, 100, 0).Then(0, 100, 0).Then(0, 100, 0);  // three events wanted
  draws.Then(0, 12, 6).Then(1, 3, 1).Then(540, 1250, 540);
  Manhattan(draws, 1);
  doc.SetDailyPrices();
  EXPECT_EQ(doc.m_nDrugEvent[6], 1);
  EXPECT_EQ(OnSale(), 4);
  EXPECT_EQ(host.messages,
            std::vector<std::string>{"Cops made a big Special K bust! Prices are outrageous!\r\n"});
}

// Tables the player can produce in the Options sheet, and districts and divisors no screen
// offers: every market must finish, stay inside the tables and leave no overflow behind (the
// sanitizer build checks the latter).
TEST_F(Market, EditedTablesAlwaysFinish) {
  using Edit = std::function<void(CVTrixDoc&)>;
  const Edit edits[] = {
      [](CVTrixDoc& d) { for (auto& g : d.m_arrDrugs) g.Cheap = g.Expensive = 0; },
      [](CVTrixDoc& d) { for (auto& g : d.m_arrDrugs) g.MinPrice = g.MaxPrice = 0; },
      [](CVTrixDoc& d) {
        for (auto& g : d.m_arrDrugs) g = {"Zero", 0, 0, 1, 1, ""};
      },
      [](CVTrixDoc& d) { for (auto& g : d.m_arrDrugs) g.MinPrice = g.MaxPrice + 5000; },
      [](CVTrixDoc& d) { for (auto& g : d.m_arrDrugs) g.MaxPrice = -g.MaxPrice; },
      [](CVTrixDoc& d) {
        for (auto& g : d.m_arrDrugs) g = {"Huge", INT_MAX - 10, INT_MAX, 1, 1, "%s%d%n"};
      },
      [](CVTrixDoc& d) {
        for (auto& g : d.m_arrDrugs) g = {"Tiny", INT_MIN, INT_MIN + 10, -1, -1, ""};
      },
      [](CVTrixDoc& d) { d.m_nCheapDivide = 0; d.m_nExpensiveMultiply = INT_MAX; },
      [](CVTrixDoc& d) { for (auto& w : d.m_arrDistricts) w = {"Crowded", 20, 30}; },
      [](CVTrixDoc& d) { for (auto& w : d.m_arrDistricts) w = {"Empty", -5, -1}; },
      [](CVTrixDoc& d) { d.m_nLocation = 99; },
      [](CVTrixDoc& d) { d.m_nLocation = -1; },
  };
  int k = 0;
  for (const Edit& edit : edits) {
    SCOPED_TRACE(k++);
    CVTrixDoc edited;
    edited.SetHost(&host);
    edit(edited);
    SeedRandom(3);
    for (int day = 0; day < 300; ++day) {
      // Only locations inside the table move. The edits that set 99 and -1 keep those locations
      // for all 300 days.
      if (day % 7 == 0 && edited.m_nLocation >= 0 && edited.m_nLocation < kNumDistricts)
        edited.m_nLocation = day % kNumDistricts;
      edited.SetDailyPrices();
      // Whatever the edit, each drug's event stays 0, 1 or 2.
      for (int e : edited.m_nDrugEvent) ASSERT_TRUE(e >= 0 && e <= 2);
    }
  }
}

TEST_F(Market, ACrowdedDistrictPricesEveryDrugAndStops) {
  // A count of 20 exceeds the 12 drugs, so every drug gets a price and the market must stop there.
  doc.m_arrDistricts[0] = {"Crowded", 20, 21};
  doc.m_nLocation = 0;
  SeedRandom(11);
  doc.SetDailyPrices();
  EXPECT_EQ(OnSale(), kNumDrugs);
}

}  // namespace
