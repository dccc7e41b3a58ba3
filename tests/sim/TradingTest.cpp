// How the players without screens read prices and trade: the drug they take as cheapest, and
// the plain player's day.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "Session.h"
#include "Trading.h"
#include "VTrixDoc.h"

namespace {

using vtrix::play::CheapestDrug;
using vtrix::play::PriceRatio;

// Every drug ranges from 100 to 300 (the middle is 200) and nothing is on sale.
class Trading : public ::testing::Test {
 protected:
  Trading() {
    for (DrugType& drug : doc.m_arrDrugs) {
      drug.MinPrice = 100;
      drug.MaxPrice = 300;
    }
    doc.m_nDrugPrice.fill(0);
    doc.m_nDrugQty.fill(0);
    doc.m_nCoatUsed = 0;
  }
  CVTrixDoc doc;
};

TEST_F(Trading, TheCheapestDrugIsTheLowestBelowTheLimitThatTheCashBuys) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> prices;  // (drug, today's price)
    int cash;
    PriceRatio limit;
    std::vector<int> skip;
    int expected;
  };
  const Case cases[] = {
      {"nothing on sale", {}, 1000, {1, 1}, {}, -1},
      {"the lowest against the middle", {{2, 150}, {5, 120}, {7, 250}}, 1000, {1, 1}, {}, 5},
      {"at the middle is not below it", {{3, 200}}, 1000, {1, 1}, {}, -1},
      {"a stricter limit", {{2, 160}, {5, 140}}, 1000, {3, 4}, {}, 5},
      {"nothing below a stricter limit", {{2, 160}}, 1000, {3, 4}, {}, -1},
      {"a skipped drug is passed over", {{2, 150}, {5, 120}}, 1000, {1, 1}, {5}, 2},
      {"the first of equals", {{8, 150}, {3, 150}}, 1000, {1, 1}, {}, 3},
      {"one unit must be affordable", {{4, 120}}, 119, {1, 1}, {}, -1},
      {"exactly affordable", {{4, 120}}, 120, {1, 1}, {}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    doc.m_nDrugPrice.fill(0);
    for (const auto& [drug, price] : c.prices) doc.m_nDrugPrice[drug] = price;
    doc.m_nCash = c.cash;
    std::array<bool, kNumDrugs> skip{};
    for (int drug : c.skip) skip[drug] = true;
    EXPECT_EQ(CheapestDrug(doc, c.limit, skip), c.expected);
  }
}

TEST_F(Trading, ADearerDrugTheCashBuysWinsOverACheaperOneItDoesNot) {
  // Drug 1 is at a quarter of its middle but costs more than the cash; drug 4 is dearer against
  // its range yet affordable.
  doc.m_arrDrugs[1].MinPrice = 1000;
  doc.m_arrDrugs[1].MaxPrice = 3000;
  doc.m_nDrugPrice[1] = 500;
  doc.m_nDrugPrice[4] = 150;
  doc.m_nCash = 300;
  EXPECT_EQ(CheapestDrug(doc, PriceRatio{1, 1}), 4);
}

TEST_F(Trading, ARangeAnEditedTableEmptiedIsPassedOver) {
  for (const auto& [min, max] : {std::pair{0, 0}, std::pair{-500, 100}}) {
    doc.m_arrDrugs[6].MinPrice = min;
    doc.m_arrDrugs[6].MaxPrice = max;
    doc.m_nDrugPrice[6] = 1;
    doc.m_nCash = 1000;
    EXPECT_EQ(CheapestDrug(doc, PriceRatio{1, 1}), -1) << min << ".." << max;
  }
}

TEST_F(Trading, ThePlainPlayerSellsEverythingAndBuysOnlyBeforeTheLastDay) {
  for (const bool lastDay : {false, true}) {
    SCOPED_TRACE(lastDay ? "the last day" : "an ordinary day");
    doc.m_nDrugQty.fill(0);
    doc.m_nDrugQty[0] = 10;
    doc.m_nDrugAvgPrice[0] = 400;  // sold at a loss all the same
    doc.m_nCoatUsed = 10;
    doc.m_nDrugPrice.fill(0);
    doc.m_nDrugPrice[0] = 250;
    doc.m_nDrugPrice[5] = 120;
    doc.m_nCash = 1000;
    doc.m_nDay = lastDay ? doc.m_nNumDays : 1;

    // The player stays put: only its day is played here.
    struct Staying : vtrix::play::PlainPlayer {
      int NextDistrict(CGameSession& session) override { return session.Doc().m_nLocation; }
    } player;
    CGameSession session(doc);
    player.PlayDay(session);

    EXPECT_EQ(doc.m_nDrugQty[0], 0);
    const int cashAfterSelling = 1000 + 10 * 250;
    const int bought = lastDay ? 0 : std::min(cashAfterSelling / 120, doc.m_nCoatSize);
    EXPECT_EQ(doc.m_nDrugQty[5], bought);
    EXPECT_EQ(doc.m_nCash, cashAfterSelling - bought * 120);
    EXPECT_EQ(doc.m_nCoatUsed, bought);
  }
}

}  // namespace
