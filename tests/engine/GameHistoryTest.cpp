// The history of the game in progress: what the day's flow records, when a history starts
// afresh, and that a saved game neither carries nor loses it.
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Archive.h"
#include "DrugTrade.h"
#include "MarketScript.h"
#include "TestSupport.h"
#include "VTrixDoc.h"

namespace {

using vtrix_test::Draws;
using vtrix_test::QuietMarket;
using vtrix_test::ScriptedHost;

class GameHistoryTest : public ::testing::Test {
 protected:
  GameHistoryTest() {
    doc.SetHost(&host);
    doc.m_bShowMessages = 0;
  }

  // A quiet new game in the Bronx: no event, the Bronx's fewest drugs at their lowest prices.
  void QuietNewGame() {
    Draws draws;
    draws.Then(0, 100, 0);
    QuietMarket(draws, doc, 0);
    doc.m_nLocation = 0;
    doc.NewGame();
  }

  // A quiet day in the district.
  void QuietJet(int district) {
    Draws draws;
    draws.Then(0, 100, 0);
    QuietMarket(draws, doc, district);
    doc.Jet(district);
  }

  std::vector<int> Days() const {
    std::vector<int> days;
    for (const DayRecord& r : doc.History().Days()) days.push_back(r.Day);
    return days;
  }

  CVTrixDoc doc;
  ScriptedHost host;
};

// The market a QuietMarket script draws: drugs 0..n-1 at their lowest prices, the rest not on sale.
std::array<int, kNumDrugs> QuietPrices(const CVTrixDoc& doc, int district) {
  std::array<int, kNumDrugs> prices{};
  for (int i = 0; i < doc.m_arrDistricts[district].MinDrugs; ++i)
    prices[i] = doc.m_arrDrugs[i].MinPrice;
  return prices;
}

TEST_F(GameHistoryTest, EachDayKeepsItsMarketAndItsClosingNetWorth) {
  EXPECT_TRUE(doc.History().Empty()) << "no game, no history";
  QuietNewGame();
  // Day 1: buy 10 Acid at 1000 with 20,000 in cash.
  doc.m_nCash = 20000;
  doc.StoreNetWorth();
  ASSERT_EQ(vtrix::BuyDrug(doc, 0, 10), 10);
  const int closingDay1 = doc.m_nNetWorth;  // 20000 - 10000 - 5500
  EXPECT_EQ(closingDay1, 4500);

  QuietJet(3);  // day 2 in Manhattan: the debt grows on the way
  const int arrivalDay2 = doc.m_nNetWorth;
  QuietJet(6);  // day 3 in Queens

  ASSERT_EQ(Days(), (std::vector<int>{1, 2, 3}));
  const auto& days = doc.History().Days();
  EXPECT_EQ(days[0].NetWorth, closingDay1) << "the interest of the way belongs to the next day";
  EXPECT_EQ(days[1].NetWorth, arrivalDay2);
  EXPECT_EQ(days[2].NetWorth, doc.m_nNetWorth);
  EXPECT_EQ(days[0].Price, QuietPrices(doc, 0));
  EXPECT_EQ(days[1].Price, QuietPrices(doc, 3));
  EXPECT_EQ(days[2].Price, QuietPrices(doc, 6));

  // Today's record follows today's trades.
  ASSERT_EQ(vtrix::SellDrug(doc, 0, 10), 0);
  EXPECT_EQ(days.back().NetWorth, doc.m_nNetWorth);
  EXPECT_NE(days.back().NetWorth, days[1].NetWorth);
}

TEST_F(GameHistoryTest, ANewGameStartsANewHistory) {
  QuietNewGame();
  QuietJet(2);
  QuietJet(4);
  ASSERT_EQ(Days().size(), 3u);
  QuietNewGame();
  EXPECT_EQ(Days(), std::vector<int>{1});
  EXPECT_EQ(doc.History().Days()[0].NetWorth, -3500);
}

TEST_F(GameHistoryTest, DaysStayInOrderThroughJailAndPastTheLastDay) {
  QuietNewGame();
  // Days in jail after a drop carry the day on without a market of their own.
  doc.m_nDay += 10;
  QuietJet(1);
  EXPECT_EQ(Days(), (std::vector<int>{1, 12}));

  // On the last day, a further Jet holds the day there: one record for it, the newer one.
  doc.m_nDay = doc.m_nNumDays - 1;
  QuietJet(2);
  QuietJet(5);
  QuietJet(7);
  EXPECT_EQ(Days(), (std::vector<int>{1, 12, 30}));
  EXPECT_EQ(doc.History().Days().back().Price, QuietPrices(doc, 7));
  EXPECT_EQ(doc.History().Days().back().NetWorth, doc.m_nNetWorth);
}

TEST_F(GameHistoryTest, ADeathOnTheWayKeepsTheDayWithoutAMarket) {
  QuietNewGame();
  doc.m_nHealth = 1;
  host.onChoose = [](const ChaseView&) { return ChaseChoice::Run; };
  Draws draws;
  draws.Then(0, 100, 99).Then(0, 100, 99).Then(1, 5, 1);  // an event: the police, one cop
  draws.Then(0, 100, 99).Then(0, 100, 0).Then(0, 5, 0);   // who catches and shoots
  doc.Jet(3);
  ASSERT_EQ(Days(), (std::vector<int>{1, 2}));
  EXPECT_EQ(doc.History().Days()[1].Price, (std::array<int, kNumDrugs>{}));
  EXPECT_EQ(doc.History().Days()[1].NetWorth, doc.m_nNetWorth);
}

TEST_F(GameHistoryTest, ALoadedGamesHistoryStartsOnItsDayAndAFailedLoadKeepsTheOld) {
  QuietNewGame();
  QuietJet(5);
  QuietJet(6);
  std::ostringstream out;
  CArchive writer(out);
  ASSERT_TRUE(doc.SerializeGame(writer));
  const std::string saved = out.str();
  const CGameHistory before = doc.History();
  ASSERT_EQ(before.Days().size(), 3u) << "saving leaves the history alone";

  CVTrixDoc other;
  ScriptedHost otherHost;
  other.SetHost(&otherHost);
  {
    Draws draws;
    draws.Then(0, 100, 0);
    QuietMarket(draws, other, 0);
    other.NewGame();
  }
  std::istringstream in(saved);
  CArchive reader(in);
  ASSERT_TRUE(other.SerializeGame(reader));
  ASSERT_EQ(other.History().Days().size(), 1u);
  const DayRecord& loaded = other.History().Days()[0];
  EXPECT_EQ(loaded.Day, 3);
  EXPECT_EQ(loaded.NetWorth, doc.m_nNetWorth);
  EXPECT_EQ(loaded.Price, doc.m_nDrugPrice);

  // A file cut short is refused: the game in progress, and its history, stay as they were.
  std::istringstream cut(saved.substr(0, saved.size() / 2));
  CArchive cutReader(cut);
  EXPECT_FALSE(doc.SerializeGame(cutReader));
  ASSERT_EQ(Days(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(doc.History().Days().back().Price, before.Days().back().Price);
}

// A game put aside with its history and taken up again from its saved bytes gets its whole
// history back; a history that does not end on the loaded day, or is out of order, is refused
// and the loaded game keeps the history it started with.
TEST_F(GameHistoryTest, AHistoryKeptElsewhereIsTakenBackOnlyWhenItFitsTheGame) {
  QuietNewGame();
  QuietJet(5);
  QuietJet(6);
  const std::vector<DayRecord> kept = doc.History().Days();
  std::ostringstream out;
  CArchive writer(out);
  ASSERT_TRUE(doc.SerializeGame(writer));

  auto shifted = [&](int by) {
    std::vector<DayRecord> days = kept;
    for (DayRecord& d : days) d.Day += by;
    return days;
  };
  std::vector<DayRecord> unordered = kept;
  std::swap(unordered[0].Day, unordered[1].Day);
  const struct {
    const char* what;
    std::vector<DayRecord> days;
    bool taken;
  } cases[] = {
      {"the game's own", kept, true},
      {"ending on another day", shifted(1), false},
      {"out of order", unordered, false},
      {"empty", {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CVTrixDoc other;
    std::istringstream in(out.str());
    CArchive reader(in);
    ASSERT_TRUE(other.SerializeGame(reader));
    EXPECT_EQ(other.RestoreHistory(c.days), c.taken);
    if (c.taken) {
      ASSERT_EQ(other.History().Days().size(), kept.size());
      for (std::size_t i = 0; i < kept.size(); ++i) {
        EXPECT_EQ(other.History().Days()[i].Day, kept[i].Day);
        EXPECT_EQ(other.History().Days()[i].NetWorth, kept[i].NetWorth);
        EXPECT_EQ(other.History().Days()[i].Price, kept[i].Price);
      }
    } else {
      ASSERT_EQ(other.History().Days().size(), 1u);
      EXPECT_EQ(other.History().Days()[0].Day, 3);
    }
  }
}

}  // namespace
