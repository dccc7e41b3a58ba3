// The hospital: a full recovery at a price drawn at every press.
#include "Hospital.h"
#include "TestSupport.h"
#include "VTrixDoc.h"

namespace {

using vtrix_test::Draws;
using vtrix_test::ScriptedHost;

class HospitalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    doc.SetHost(&host);
    doc.m_nBank = 700;
    doc.m_nDebt = 5500;
  }
  void Set(int health, int cash) {
    doc.m_nHealth = health;
    doc.m_nCash = cash;
    doc.StoreNetWorth();
  }
  ScriptedHost host;
  CVTrixDoc doc;
};

TEST_F(HospitalTest, AtFullHealthNoPriceIsDrawn) {
  Set(100, 5000);
  Draws draws;   // none scripted: a draw would fail the test

  EXPECT_FALSE(vtrix::VisitHospital(doc));

  ASSERT_EQ(host.sounds.size(), 1u);
  EXPECT_EQ(host.sounds[0], "Sounds\\Hospital.wav");
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0], "You are at full health already");
  EXPECT_TRUE(host.questions.empty());
}

TEST_F(HospitalTest, TheOfferIsMadeWhenTheCashCoversThePrice) {
  struct Case {
    int health;
    int hi;       // 2000 - 5 x health
    int price;
    int cash;
    bool offered;
    bool yes;
  } cases[] = {
      {99, 1505, 1504, 1504, true, true},    // cash exactly the price
      {1, 1995, 1994, 5000, true, false},    // No: nothing changes
      {50, 1750, 1200, 1199, false, false},  // a dollar short
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "health " << c.health << ", price " << c.price);
    ScriptedHost h;
    doc.SetHost(&h);
    Set(c.health, c.cash);
    if (c.offered) h.answers.push_back(c.yes);
    Draws draws;
    draws.Then(1000, c.hi, c.price);

    const bool paid = vtrix::VisitHospital(doc);

    EXPECT_EQ(paid, c.offered && c.yes);
    if (c.offered) {
      ASSERT_EQ(h.questions.size(), 1u);
      EXPECT_EQ(h.questions[0], "Do you pay a doctor $" + std::to_string(c.price) + " to sew you up?");
      EXPECT_TRUE(h.messages.empty());
    } else {
      EXPECT_TRUE(h.questions.empty());
      ASSERT_EQ(h.messages.size(), 1u);
      EXPECT_EQ(h.messages[0], "You do not have enough money to get fixed up");
    }
    EXPECT_EQ(doc.m_nHealth, paid ? 100 : c.health);
    EXPECT_EQ(doc.m_nCash, paid ? c.cash - c.price : c.cash);
    EXPECT_EQ(doc.m_nNetWorth, doc.m_nCash + 700 - 5500);
    EXPECT_EQ(doc.m_nBank, 700);
    EXPECT_EQ(doc.m_nDebt, 5500);
  }
}

TEST_F(HospitalTest, WithoutScreensTheOfferIsDeclined) {
  doc.SetHost(nullptr);
  Set(40, 5000);
  Draws draws;
  draws.Then(1000, 1800, 1100);
  EXPECT_FALSE(vtrix::VisitHospital(doc));
  EXPECT_EQ(doc.m_nHealth, 40);
  EXPECT_EQ(doc.m_nCash, 5000);
}

}  // namespace
