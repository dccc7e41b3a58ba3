// The gun shop: one gun a day at the catalogue price, sold back at the catalogue price.
#include "GunShop.h"
#include "TestSupport.h"
#include "VTrixDoc.h"

namespace {

using vtrix_test::ScriptedHost;

// Indexes into doc.m_arrGuns. The tests below rely on the catalogue giving Baretta a price of
// 3000, Ruger a price of 2900, and each gun a space of 4.
constexpr int kBaretta = 0;
constexpr int kRuger = 2;

class GunShopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    doc.SetHost(&host);
    // With no debt, the net worth equals the cash, which every purchase and sale check compares
    // against.
    doc.m_nDebt = 0;
  }
  void SetCash(int cash) {
    doc.m_nCash = cash;
    // Cash is set directly, so the net worth has to be recomputed to match.
    doc.StoreNetWorth();
  }
  // Puts guns in the coat without paying for them. It updates the quantity, the average price, the
  // total count and the coat space the same way a purchase would.
  void Carry(int gun, int qty, int avg) {
    doc.m_nGunQty[gun] = qty;
    doc.m_nGunAvgPrice[gun] = avg;
    doc.m_nGuns += qty;
    doc.m_nCoatUsed += qty * doc.m_arrGuns[gun].Space;
  }
  ScriptedHost host;
  CVTrixDoc doc;
};

// The cash must be strictly above the price, so 3000 cash for the 3000 Baretta is refused, while
// 2901 for the 2900 Ruger buys. A coat with 96 used takes a gun of space 4 and one with 97 does
// not. When both checks fail, affordability is reported.
TEST_F(GunShopTest, TheCashMustExceedThePriceAndRoomExactlyTheSpaceIsEnough) {
  struct Case {
    int gun;
    int cash;
    int coatUsed;
    const char* refusal;
  } cases[] = {
      {kBaretta, 3000, 0, "You can not afford this gun!"},   // cash equal to the price
      {kRuger, 3000, 0, ""},
      {kRuger, 2901, 96, ""},                                 // exactly 4 of room
      {kRuger, 5000, 97, "You do not have enough room!"},
      {kBaretta, 100, 100, "You can not afford this gun!"},   // neither: affordability first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "gun " << c.gun << ", cash " << c.cash);
    // Resets every case, because a purchase in an earlier case closes the shop for the day and
    // leaves a gun in the coat.
    doc.m_bCanBuyGun = 1;
    doc.m_nGunQty.fill(0);
    doc.m_nGunAvgPrice.fill(0);
    doc.m_nGuns = 0;
    doc.m_nCoatUsed = c.coatUsed;
    SetCash(c.cash);
    // An empty refusal marks the cases expected to buy.
    const bool buys = std::string(c.refusal).empty();

    const vtrix::GunPurchase result = vtrix::BuyGun(doc, c.gun);

    EXPECT_EQ(result.bought, buys);
    EXPECT_EQ(result.refusal, c.refusal);
    const int price = doc.m_arrGuns[c.gun].Price;
    EXPECT_EQ(doc.m_nCash, buys ? c.cash - price : c.cash);
    EXPECT_EQ(doc.m_nNetWorth, doc.m_nCash);
    EXPECT_EQ(doc.m_nGunQty[c.gun], buys ? 1 : 0);
    EXPECT_EQ(doc.m_nGuns, buys ? 1 : 0);
    EXPECT_EQ(doc.m_nCoatUsed, c.coatUsed + (buys ? 4 : 0));
    EXPECT_EQ(doc.m_nGunAvgPrice[c.gun], buys ? price : 0);
    EXPECT_EQ(doc.m_bCanBuyGun, buys ? 0 : 1);
  }
}

// A purchase averages the new price with what is carried: (290 + 2900) / 2 = 1595. Once the shop
// is closed, a second purchase fails with no refusal text and costs nothing. Selling the gun does
// not reopen the shop.
TEST_F(GunShopTest, OneGunADayAndSellingDoesNotGiveThePurchaseBack) {
  SetCash(20000);
  Carry(kRuger, 1, 290);   // one bought on the way at a tenth of the price
  ASSERT_TRUE(vtrix::CanBuyGun(doc));

  EXPECT_TRUE(vtrix::BuyGun(doc, kRuger).bought);
  EXPECT_EQ(doc.m_nGunAvgPrice[kRuger], (290 + 2900) / 2);
  EXPECT_FALSE(vtrix::CanBuyGun(doc));

  const vtrix::GunPurchase second = vtrix::BuyGun(doc, kBaretta);
  EXPECT_FALSE(second.bought);
  EXPECT_TRUE(second.refusal.empty());
  EXPECT_EQ(doc.m_nGunQty[kBaretta], 0);
  EXPECT_EQ(doc.m_nCash, 20000 - 2900);

  vtrix::SellGuns(doc, kRuger, 1);
  EXPECT_FALSE(vtrix::CanBuyGun(doc));
}

// Selling pays the catalogue price, not the average: 2 x 2900 = 5800 on top of 100 cash. SellGuns
// returns the number still carried.
TEST_F(GunShopTest, SellingPaysTheCataloguePriceAndKeepsTheAverage) {
  SetCash(100);
  Carry(kRuger, 3, 1500);

  const vtrix::AmountQuestion q = vtrix::SellGunsQuestion(doc, kRuger);
  EXPECT_EQ(q.title, "Sell Guns");
  EXPECT_EQ(q.info, "\nYou are carrying 3");
  EXPECT_EQ(q.prompt, "How many do you sell?");
  EXPECT_EQ(q.maxAmount, 3);

  EXPECT_EQ(vtrix::SellGuns(doc, kRuger, 2), 1);
  EXPECT_EQ(doc.m_nCash, 100 + 5800);
  EXPECT_EQ(doc.m_nNetWorth, 5900);
  EXPECT_EQ(doc.m_nGunAvgPrice[kRuger], 1500);
  EXPECT_EQ(doc.m_nGuns, 1);
  EXPECT_EQ(doc.m_nCoatUsed, 4);
  const auto carried = vtrix::CarriedGunRows(doc);
  ASSERT_EQ(carried.size(), 1u);
  EXPECT_EQ(carried[0].qty, "1");
  EXPECT_EQ(carried[0].price, "1500");

  // More than carried is held to what is carried; the last one resets the average.
  EXPECT_EQ(vtrix::SellGuns(doc, kRuger, 5), 0);
  EXPECT_EQ(doc.m_nCash, 100 + 3 * 2900);
  EXPECT_EQ(doc.m_nGunAvgPrice[kRuger], 0);
  EXPECT_FALSE(vtrix::CanSellGuns(doc));
  EXPECT_TRUE(vtrix::CarriedGunRows(doc).empty());
}

// Each drop frees 4 of coat space and returns the number left. The cash is untouched, no sound
// plays and no chase starts.
TEST_F(GunShopTest, DroppingFreesTheRoomAndPaysNothing) {
  SetCash(100);
  Carry(kBaretta, 2, 3000);

  const vtrix::AmountQuestion q = vtrix::DropGunsQuestion(doc, kBaretta);
  EXPECT_EQ(q.title, "Drop Guns");
  EXPECT_EQ(q.prompt, "How many do you drop?");
  EXPECT_EQ(q.maxAmount, 2);

  EXPECT_EQ(vtrix::DropGuns(doc, kBaretta, 1), 1);
  EXPECT_EQ(doc.m_nCoatUsed, 4);
  EXPECT_EQ(doc.m_nCash, 100);
  EXPECT_EQ(vtrix::DropGuns(doc, kBaretta, 1), 0);
  EXPECT_EQ(doc.m_nGuns, 0);
  EXPECT_EQ(doc.m_nGunAvgPrice[kBaretta], 0);
  EXPECT_TRUE(host.sounds.empty());
  EXPECT_EQ(host.chases, 0);
}

// Opening the shop plays the store sound, and all four guns are listed even with no cash. FindGun
// returns a gun's index by name, or -1 for a name not in the catalogue.
TEST_F(GunShopTest, TheShopListsAllFourGunsWhateverTheCash) {
  SetCash(0);
  vtrix::OpenGunShop(doc);
  ASSERT_EQ(host.sounds.size(), 1u);
  EXPECT_EQ(host.sounds[0], "Sounds\\Store.wav");

  const auto rows = vtrix::GunsForSaleRows(doc);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].name, "Baretta");
  EXPECT_EQ(rows[0].price, "$3000");
  EXPECT_EQ(rows[0].space, "4");
  EXPECT_EQ(rows[0].damage, "5");
  EXPECT_EQ(rows[3].name, "Saturday Night Special");
  EXPECT_EQ(vtrix::FindGun(doc, "Ruger"), kRuger);
  EXPECT_EQ(vtrix::FindGun(doc, "Uzi"), -1);
}

}  // namespace
