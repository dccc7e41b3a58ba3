// The drug market's rules: buying, selling, dropping, the drag's trades and the amount checks.
#include <limits>
#include <string>

#include "AmountQuestion.h"
#include "DrugTrade.h"
#include "TestSupport.h"
#include "VTrixDoc.h"

namespace {

using vtrix_test::Draws;
using vtrix_test::ScriptedHost;

constexpr int kAcid = 0;
constexpr int kCocaine = 1;
constexpr int kHashish = 2;

// A market with Acid and Cocaine on sale and nothing carried; no debt, so the net worth is the
// cash and a chase started here has one officer's worth of draws.
class MarketTest : public ::testing::Test {
 protected:
  void SetUp() override {
    doc.SetHost(&host);
    doc.m_nDebt = 0;
    doc.m_nDrugPrice[kAcid] = 300;
    doc.m_nDrugPrice[kCocaine] = 20000;
  }
  void SetCash(int cash) {
    doc.m_nCash = cash;
    doc.StoreNetWorth();
  }
  void Carry(int drug, int qty, int avg) {
    doc.m_nDrugQty[drug] = qty;
    doc.m_nDrugAvgPrice[drug] = avg;
    doc.m_nCoatUsed += qty;
  }
  ScriptedHost host;
  CVTrixDoc doc;
};

TEST_F(MarketTest, BuyingWeighsTheAveragePriceAndFillsTheCoat) {
  SetCash(5000);
  Carry(kAcid, 10, 100);
  doc.m_nDrugPrice[kAcid] = 151;

  EXPECT_EQ(vtrix::BuyDrug(doc, kAcid, 5), 5);

  EXPECT_EQ(doc.m_nDrugQty[kAcid], 15);
  EXPECT_EQ(doc.m_nDrugAvgPrice[kAcid], 117);   // 1755 / 15
  EXPECT_EQ(doc.m_nCash, 5000 - 755);
  EXPECT_EQ(doc.m_nNetWorth, 5000 - 755);
  EXPECT_EQ(doc.m_nCoatUsed, 15);
}

TEST_F(MarketTest, TheAveragePriceOfALargeHoldingDoesNotWrap) {
  // 100,000 units at 30,000 is 3e9, beyond 32 bits: the weighting must be done wider.
  doc.m_nCoatSize = 200000;
  Carry(kCocaine, 100000, 30000);
  doc.m_nDrugPrice[kCocaine] = 30000;
  SetCash(30000);

  EXPECT_EQ(vtrix::BuyDrug(doc, kCocaine, 1), 1);
  EXPECT_EQ(doc.m_nDrugAvgPrice[kCocaine], 30000);
  EXPECT_EQ(doc.m_nCash, 0);
}

TEST_F(MarketTest, BuyOfferAsksWithinWhatTheCashAffordsAndTheCoatHolds) {
  SetCash(10000);
  doc.m_nCoatUsed = 80;

  const vtrix::BuyOffer offer = vtrix::OfferBuy(doc, kAcid);

  EXPECT_TRUE(offer.refusal.empty());
  EXPECT_EQ(offer.question.title, "Buying Acid");
  EXPECT_EQ(offer.question.info, "You can afford 33\nYou have enough room for 20");
  EXPECT_EQ(offer.question.prompt, "How many do you buy?");
  EXPECT_EQ(offer.question.minAmount, 1);
  EXPECT_EQ(offer.question.initialAmount, 1);
  EXPECT_EQ(offer.question.maxAmount, 20);
  // Whatever amount arrives, no more is bought than the coat holds.
  EXPECT_EQ(vtrix::BuyDrug(doc, kAcid, 33), 20);
  EXPECT_EQ(doc.m_nCoatUsed, 100);
}

TEST_F(MarketTest, BuyOfferRefusesWithoutMoneyBeforeWithoutRoom) {
  struct Case {
    int cash;
    int coatUsed;
    const char* refusal;
    int maxAmount;
  } cases[] = {
      {300, 0, "", 1},                                      // cash equal to the price buys one
      {299, 0, "You can not afford this drug", 0},
      {5000, 100, "You have no more room!", 0},
      {0, 100, "You can not afford this drug", 0},          // neither: only the first is told
      {5000, 120, "You have no more room!", 0},             // a coat over full
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "cash " << c.cash << ", coat used " << c.coatUsed);
    SetCash(c.cash);
    doc.m_nCoatUsed = c.coatUsed;
    const vtrix::BuyOffer offer = vtrix::OfferBuy(doc, kAcid);
    EXPECT_EQ(offer.refusal, c.refusal);
    if (offer.refusal.empty()) {
      EXPECT_EQ(offer.question.maxAmount, c.maxAmount);
    }
    // The purchase itself refuses the same way and changes nothing.
    if (!offer.refusal.empty()) {
      EXPECT_EQ(vtrix::BuyDrug(doc, kAcid, 1), 0);
      EXPECT_EQ(doc.m_nCash, c.cash);
      EXPECT_EQ(doc.m_nDrugQty[kAcid], 0);
    }
  }
}

TEST_F(MarketTest, ADrugNotOnSaleCannotBeBought) {
  SetCash(100000);
  EXPECT_EQ(vtrix::OfferBuy(doc, kHashish).refusal, "You can not afford this drug");
  EXPECT_EQ(vtrix::BuyDrug(doc, kHashish, 1), 0);
  EXPECT_EQ(vtrix::BuyDraggedMax(doc, kHashish), 0);
  EXPECT_EQ(doc.m_nCash, 100000);
}

TEST_F(MarketTest, SellingSomeKeepsTheAverageSellingAllResetsIt) {
  SetCash(0);
  Carry(kAcid, 10, 250);

  EXPECT_EQ(vtrix::SellDrug(doc, kAcid, 4), 6);
  EXPECT_EQ(doc.m_nDrugAvgPrice[kAcid], 250);
  EXPECT_EQ(doc.m_nCash, 1200);
  EXPECT_EQ(doc.m_nNetWorth, 1200);
  EXPECT_EQ(doc.m_nCoatUsed, 6);

  // More than carried is held to what is carried.
  EXPECT_EQ(vtrix::SellDrug(doc, kAcid, 50), 0);
  EXPECT_EQ(doc.m_nDrugQty[kAcid], 0);
  EXPECT_EQ(doc.m_nDrugAvgPrice[kAcid], 0);
  EXPECT_EQ(doc.m_nCash, 3000);
  EXPECT_EQ(doc.m_nCoatUsed, 0);
}

TEST_F(MarketTest, SellingADrugNotOnSaleHerePaysNothingButEmptiesTheCoat) {
  SetCash(700);
  Carry(kHashish, 5, 600);

  const vtrix::AmountQuestion q = vtrix::SellQuestion(doc, kHashish);
  EXPECT_EQ(q.title, "Selling Hashish");
  EXPECT_EQ(q.info, "You are carrying 5");
  EXPECT_EQ(q.maxAmount, 5);
  EXPECT_EQ(q.price, 0);
  EXPECT_EQ(q.avgPrice, 600);

  EXPECT_EQ(vtrix::SellDrug(doc, kHashish, 5), 0);
  EXPECT_EQ(doc.m_nCash, 700);
  EXPECT_EQ(doc.m_nCoatUsed, 0);
  EXPECT_EQ(doc.m_nDrugAvgPrice[kHashish], 0);
}

TEST_F(MarketTest, ListsShowOnSaleAndCarriedDrugsInCatalogueOrder) {
  Carry(kHashish, 3, 500);
  Carry(kAcid, 2, 310);
  doc.m_nCoatSize = 120;
  SetCash(1234);

  const auto forSale = vtrix::DrugsForSaleRows(doc);
  ASSERT_EQ(forSale.size(), 2u);
  EXPECT_EQ(forSale[0].name, "Acid");
  EXPECT_EQ(forSale[0].price, "300");
  EXPECT_EQ(forSale[1].name, "Cocaine");

  // Hashish is carried but not on sale here: only the right-hand list has it.
  const auto carried = vtrix::CarriedDrugRows(doc);
  ASSERT_EQ(carried.size(), 2u);
  EXPECT_EQ(carried[0].name, "Acid");
  EXPECT_EQ(carried[0].qty, "2");
  EXPECT_EQ(carried[0].price, "310");
  EXPECT_EQ(carried[1].name, "Hashish");

  EXPECT_EQ(vtrix::CashLabel(doc), "Cash $1234");
  EXPECT_EQ(vtrix::CoatLabel(doc), "Coat (5/120)");
}

TEST_F(MarketTest, RowsFindTheFirstDrugOfTheirNameAndAreColouredByTheLast) {
  // An edited table with Acid twice: commands act on drug 0, the colour comes from drug 5.
  doc.m_arrDrugs[5].Name = "Acid";
  doc.m_nDrugEvent[kAcid] = 2;
  doc.m_nDrugEvent[5] = 1;

  EXPECT_EQ(vtrix::FindDrugFirst(doc, "Acid"), 0);
  EXPECT_EQ(vtrix::FindDrugLast(doc, "Acid"), 5);
  EXPECT_EQ(vtrix::FindDrugFirst(doc, "Nothing"), -1);

  struct Case {
    const char* name;
    vtrix::RowColour colour;
  } cases[] = {
      {"Acid", vtrix::RowColour::Expensive},
      {"Cocaine", vtrix::RowColour::Normal},
      {"Nothing", vtrix::RowColour::Normal},
  };
  for (const Case& c : cases) EXPECT_EQ(vtrix::ForSaleRowColour(doc, c.name), c.colour) << c.name;
  doc.m_nDrugEvent[5] = 2;
  EXPECT_EQ(vtrix::ForSaleRowColour(doc, "Acid"), vtrix::RowColour::Cheap);
}

// --- the drag's trades ---

TEST_F(MarketTest, DraggedBuyTakesTheMostTheCashAndCoatAllow) {
  struct Case {
    int cash;
    int coatUsed;
    int bought;
  } cases[] = {
      {1000, 50, 3},    // $1,000 at 300 with 50 of room
      {10000, 80, 20},  // the coat is the limit
      {200, 0, 0},      // cannot afford one: nothing, and nothing said
      {5000, 100, 0},   // no room
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "cash " << c.cash << ", coat used " << c.coatUsed);
    SetCash(c.cash);
    doc.m_nDrugQty[kAcid] = 0;
    doc.m_nCoatUsed = c.coatUsed;
    EXPECT_EQ(vtrix::BuyDraggedMax(doc, kAcid), c.bought);
    EXPECT_EQ(doc.m_nDrugQty[kAcid], c.bought);
    EXPECT_EQ(doc.m_nCash, c.cash - 300 * c.bought);
    EXPECT_EQ(doc.m_nCoatUsed, c.coatUsed + c.bought);
  }
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(MarketTest, DraggedSaleSellsEveryUnitAtTodaysPrice) {
  SetCash(100);
  Carry(kAcid, 7, 1000);
  Carry(kHashish, 4, 500);

  EXPECT_EQ(vtrix::SellDraggedAll(doc, kAcid), 7);
  EXPECT_EQ(doc.m_nCash, 100 + 7 * 300);
  EXPECT_EQ(vtrix::SellDraggedAll(doc, kHashish), 4);   // not on sale: $0
  EXPECT_EQ(doc.m_nCash, 100 + 7 * 300);
  EXPECT_EQ(doc.m_nNetWorth, doc.m_nCash);
  EXPECT_EQ(doc.m_nCoatUsed, 0);
  EXPECT_EQ(doc.m_nDrugAvgPrice[kAcid], 0);
  EXPECT_EQ(doc.m_nDrugAvgPrice[kHashish], 0);
}

// --- dropping ---

TEST_F(MarketTest, DropQuestionAndTheChaseTextsCarryTheNameLiterally) {
  Carry(kAcid, 9, 100);
  const vtrix::AmountQuestion q = vtrix::DropQuestion(doc, kAcid);
  EXPECT_EQ(q.title, "Dropping Acid");
  EXPECT_EQ(q.info, "\nYou are carrying 9");
  EXPECT_EQ(q.prompt, "How many do you drop?");
  EXPECT_EQ(q.maxAmount, 9);

  // The chase after a seen drop names the drug; a name with placeholders or format characters
  // in it stays exactly as it is, whichever comes first in the text. (Nothing carried: the
  // player stays and is let go.)
  doc.m_nDrugQty.fill(0);
  struct Case {
    int cops;
    std::string drug;
    std::string heading;
  } cases[] = {
      {1, "Acid", "Officer HardAss spots you dropping Acid, and chases you!"},
      {2, "Acid", "Officer HardAss and 1 of his deputies spot you dropping Acid, and chase you!"},
      {1, "100%s %1 %n %%", "Officer HardAss spots you dropping 100%s %1 %n %%, and chases you!"},
      {4, "%2%3%d",
       "Officer HardAss and 3 of his deputies spot you dropping %2%3%d, and chase you!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heading);
    host = ScriptedHost();
    Draws draws;
    draws.Then(1, 5, c.cops);
    doc.StartDropChase(c.drug);
    ASSERT_FALSE(host.chaseHeadings.empty());
    EXPECT_EQ(host.chaseHeadings.front(), c.heading);
  }
}

TEST_F(MarketTest, TheDropProbabilityDecidesWhetherTheDropIsSeen) {
  struct Case {
    int dropProb;
    int look;   // RandomRange(0, 100)
    bool seen;
  } cases[] = {{0, 0, false}, {100, 99, true}, {30, 29, true}, {30, 30, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "DropProb " << c.dropProb << ", look " << c.look);
    ScriptedHost quiet;
    doc.SetHost(&quiet);
    quiet.onChoose = [](const ChaseView&) { return ChaseChoice::Run; };  // and gets away
    doc.m_nDropProb = c.dropProb;
    doc.m_nDrugQty.fill(0);
    doc.m_nCoatUsed = 0;
    Carry(kAcid, 5, 100);
    SetCash(1000);
    Draws draws;
    draws.Then(0, 100, c.look);
    if (c.seen) draws.Then(1, 5, 1).Then(0, 100, 0);   // the number of cops; the escape

    const vtrix::DropOutcome out = vtrix::DropDrug(doc, kAcid, 2);

    EXPECT_EQ(out.seen, c.seen);
    EXPECT_FALSE(out.killed);
    EXPECT_EQ(out.left, 3);
    EXPECT_EQ(quiet.chases, c.seen ? 1 : 0);
    std::vector<std::string> sounds{"Sounds\\dump.wav"};
    if (c.seen) sounds.push_back("Sounds\\CopChase.wav");
    EXPECT_EQ(quiet.sounds, sounds);
    EXPECT_EQ(doc.m_nCoatUsed, 3);
    EXPECT_EQ(doc.m_nCash, 1000);   // dropped drugs earn nothing
  }
}

TEST_F(MarketTest, ASeenDropEndsInAFineAndTheDrugsAreTaken) {
  SetCash(10000);   // net worth 10,000: one to four cops, a fine of 1,250 to 2,499
  Carry(kAcid, 5, 100);
  Carry(kCocaine, 2, 18000);
  Draws draws;
  draws.Then(0, 100, 10)        // the police look: seen
      .Then(1, 5, 1)            // one officer
      .Then(0, 100, 50)         // no lawyer
      .Then(1250, 2500, 2000)   // the fine
      .Then(1, 4, 2);           // days in jail

  const vtrix::DropOutcome out = vtrix::DropDrug(doc, kAcid, 5);

  EXPECT_TRUE(out.seen);
  EXPECT_FALSE(out.killed);
  EXPECT_EQ(out.left, 0);
  ASSERT_EQ(host.chaseHeadings.size(), 1u);
  EXPECT_EQ(host.chaseHeadings[0], "Officer HardAss spots you dropping Acid, and chases you!");
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0],
            "The police confiscate all your drugs and you spend 2 days in jail.  You are charged "
            "$2000 in fines");
  EXPECT_EQ(doc.m_nCash, 8000);
  EXPECT_EQ(doc.m_nDrugQty[kCocaine], 0);
  EXPECT_EQ(doc.m_nCoatUsed, 0);
  EXPECT_EQ(doc.m_nDay, 3);
}

TEST_F(MarketTest, ADropWhoseChaseKillsThePlayerSaysSo) {
  Carry(kAcid, 5, 100);
  doc.m_nHealth = 1;
  host.onChoose = [](const ChaseView&) { return ChaseChoice::Run; };
  Draws draws;
  draws.Then(0, 100, 0).Then(1, 5, 3);
  draws.Then(0, 100, 99).Then(0, 100, 0).Then(0, 5, 0).Then(0, 5, 0).Then(0, 5, 0);  // shot

  const vtrix::DropOutcome out = vtrix::DropDrug(doc, kAcid, 1);

  EXPECT_TRUE(out.seen);
  EXPECT_TRUE(out.killed);
  ASSERT_EQ(host.chaseCops.size(), 1u);
  EXPECT_EQ(host.chaseCops[0], 3);
  EXPECT_EQ(host.chaseHeadings[0],
            "Officer HardAss and 2 of his deputies spot you dropping Acid, and chase you!");
}

// --- the amount dialogs' checks and figures ---

TEST(AmountCheckTest, OnlyWholeNumbersWithinTheBoundsPass) {
  using Kind = vtrix::AmountCheck::Kind;
  struct Case {
    const char* text;
    Kind kind;
    int amount;
  } cases[] = {
      {"7", Kind::Ok, 7},
      {"1", Kind::Ok, 1},
      {"20", Kind::Ok, 20},
      {"0", Kind::OutOfRange, 0},
      {"21", Kind::OutOfRange, 21},
      {"-3", Kind::OutOfRange, -3},
      {"", Kind::NotANumber, 0},
      {"  ", Kind::NotANumber, 0},
      {"12abc", Kind::NotANumber, 0},
      {"99999999999", Kind::NotANumber, 0},   // beyond 32 bits: never wraps into range
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const vtrix::AmountCheck check = vtrix::CheckAmountText(c.text, 1, 20);
    EXPECT_EQ(check.kind, c.kind);
    if (c.kind != Kind::NotANumber) {
      EXPECT_EQ(check.amount, c.amount);
    }
    EXPECT_EQ(check.message.empty(), c.kind == Kind::Ok);
  }
  EXPECT_EQ(vtrix::CheckAmountText("0", 1, 20).message,
            "Please enter a whole number between 1 and 20.");
  // With no amount possible, nothing passes.
  EXPECT_EQ(vtrix::CheckAmountText("1", 1, 0).kind, Kind::OutOfRange);
}

TEST(AmountCheckTest, SaleFiguresShowLossesAndNeverWrap) {
  EXPECT_EQ(vtrix::DollarText(vtrix::SalePayout(100, 2)), "$200");
  EXPECT_EQ(vtrix::DollarText(vtrix::SaleProfit(100, 150, 2)), "$-100");
  EXPECT_EQ(vtrix::SalePayout(0, 40), 0);
  EXPECT_EQ(vtrix::SalePayout(30000, 100000), std::numeric_limits<int>::max());
  EXPECT_EQ(vtrix::SaleProfit(0, 30000, 100000), std::numeric_limits<int>::min());
}

}  // namespace
