// Settings and files from outside the game: a drug table edited by hand or in the Options
// sheet, a saved game from another player. Each case here was first found by the fuzz targets
// in fuzz/.
#include <climits>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "Archive.h"
#include "DrugTrade.h"
#include "Profile.h"
#include "RandomRange.h"
#include "TestSupport.h"
#include "VTrixDoc.h"

namespace {

using vtrix_test::ScriptedHost;

// A price range below 0 must not put a negative price on the market: selling at it would take
// money from the player, and a saved game holding it could not be opened again.
TEST(HostileDrugTable, APriceRangeBelowZeroIsNeverOnSale) {
  const struct {
    const char* what;
    DrugType row;
  } cases[] = {
      {"a row holding only a name keeps -1..-1", {"Kif", -1, -1, 0, 0, ""}},
      {"a negative maximum from the Options sheet", {"Kif", 0, -500, 0, 0, ""}},
      {"a crash of a negative range", {"Kif", -900, -100, 1, 0, "Kif is cheap"}},
      {"a spike of a negative range", {"Kif", -900, -100, 0, 1, ""}},
      {"the lowest numbers there are", {"Kif", INT_MIN, INT_MIN + 10, 1, 1, ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedHost host;
    CVTrixDoc doc;
    doc.SetHost(&host);
    doc.m_bShowMessages = 0;
    for (auto& row : doc.m_arrDrugs) row = c.row;
    SeedRandom(7);
    for (int day = 0; day < 200; ++day) {
      doc.m_nLocation = day % kNumDistricts;
      doc.SetDailyPrices();
      for (int i = 0; i < kNumDrugs; ++i) ASSERT_GE(doc.m_nDrugPrice[i], 0) << "drug " << i;
    }

    // Carrying some, a sale never costs money, and the day's market saves and opens again.
    doc.m_nDrugQty[0] = 5;
    doc.m_nCoatUsed = 5;
    const int cash = doc.m_nCash;
    vtrix::SellDrug(doc, 0, 5);
    EXPECT_GE(doc.m_nCash, cash);

    std::ostringstream out;
    CArchive writer(out);
    ASSERT_TRUE(doc.SerializeGame(writer));
    std::istringstream in(out.str());
    CArchive reader(in);
    CVTrixDoc other;
    EXPECT_TRUE(other.SerializeGame(reader));
  }
}

// The same through the settings store: a drug section that holds only a name is used as read,
// so its range stays -1..-1 and it is simply never on sale.
TEST(HostileDrugTable, ADrugSectionWithOnlyANameIsNeverOnSale) {
  MemoryProfile profile;
  profile.WriteString("Preferences\\Drugs\\Drug1", "Name", "Kif");
  CVTrixDoc doc(&profile);
  ASSERT_EQ(doc.m_arrDrugs[1].MinPrice, -1);
  SeedRandom(3);
  for (int game = 0; game < 50; ++game) {
    doc.m_nLocation = game % kNumDistricts;
    doc.NewGame();
    EXPECT_EQ(doc.m_nDrugPrice[1], 0);
  }
}

// A saved game is outside input too. A coat no game can reach would let a file carry guns by
// the million, and a fight with the police draws once for every gun: the chase froze.
TEST(HostileSavedGame, ACoatBeyondWhatAnyGameReachesIsRefused) {
  const struct {
    const char* what;
    int coatSize;
    int guns;
    bool accepted;
  } cases[] = {
      {"the largest coat a game reaches, full of guns", 700, 175, true},
      {"one unit larger", 701, 0, false},
      {"a coat holding more than its size", 100, 26, false},
      {"half a billion guns", INT_MAX, 500000000, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CVTrixDoc saved;
    saved.m_nCoatSize = c.coatSize;
    saved.m_nGunQty[2] = c.guns;
    saved.m_nGuns = c.guns;
    saved.m_nCoatUsed = c.guns * saved.m_arrGuns[2].Space;
    std::ostringstream out;
    CArchive writer(out);
    ASSERT_TRUE(saved.SerializeGame(writer));

    ScriptedHost host;
    CVTrixDoc doc;
    doc.SetHost(&host);
    std::istringstream in(out.str());
    CArchive reader(in);
    EXPECT_EQ(doc.SerializeGame(reader), c.accepted);
    if (c.accepted) continue;
    EXPECT_EQ(doc.m_nGuns, 0) << "the game in progress stays";
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_NE(host.messages[0].find("trenchcoat"), std::string::npos) << host.messages[0];
  }
}

// The other side of that bound: a coat grown by the trenchcoat offer on every day of a game is
// what the check must still let through.
TEST(HostileSavedGame, ACoatGrownByTheOfferEveryDayIsAccepted) {
  ScriptedHost host;
  CVTrixDoc saved;
  saved.SetHost(&host);
  saved.m_nCash = 1000000;
  {
    vtrix_test::Draws draws;
    for (int day = 0; day < saved.m_nNumDays; ++day) {
      draws.Then(0, 100, 0).Then(saved.m_nCoatPriceMin, saved.m_nCoatPriceMax, saved.m_nCoatPriceMin);
      host.answers.push_back(true);
    }
    for (int day = 0; day < saved.m_nNumDays; ++day) saved.OfferPurchase();
  }
  std::ostringstream out;
  CArchive writer(out);
  ASSERT_TRUE(saved.SerializeGame(writer));

  CVTrixDoc doc;
  doc.SetHost(&host);
  std::istringstream in(out.str());
  CArchive reader(in);
  EXPECT_TRUE(doc.SerializeGame(reader)) << (host.messages.empty() ? "" : host.messages.back());
  EXPECT_EQ(doc.m_nCoatSize, saved.m_nCoatSize);
  EXPECT_GT(doc.m_nCoatSize, CVTrixDoc().m_nCoatSize);
}

}  // namespace
