// The main screen's trading commands: each opens its dialog and brings the screen up to date,
// and a death in a chase started by a drop ends the game.
#include <QLineEdit>
#include <QTreeWidget>

#include "BuySellDlg.h"
#include "ScreenFixture.h"

namespace vtrix_ui_test {
namespace {

using TradeCommands = Screen;

TEST_F(TradeCommands, ADeathAfterADropClosesTheMarketAndEndsTheGame) {
  RawDraws draws;
  draws.QuietDay();
  StartGame(0);
  doc.m_nDrugQty[0] = 5;
  doc.m_nDrugAvgPrice[0] = 1000;
  doc.m_nCoatUsed = 5;
  doc.m_nHealth = 3;

  int marketResult = -1;
  OnDialog("CBuySellDlg", [&](QDialog& d) {
    auto& market = static_cast<CBuySellDlg&>(d);
    market.CarriedList()->setCurrentItem(market.CarriedList()->topLevelItem(0));
    Click(d, "dropButton");
    marketResult = d.result();
    return d.result();
  });
  OnDialog("CAmountDlg", [](QDialog& d) {
    Click(d, "okButton");
    return d.result();
  });
  // Seen; the officer alone, who cannot be shaken off and whose first shot kills.
  draws.Then(0, 100, 0).Then(1, 5, 1).Then(0, 100, 99).Then(0, 100, 0).Then(0, 5, 4);
  OnDialog("CCopChaseDlg", [](QDialog& d) {
    Click(d, "runButton");
    return d.result();
  });
  ExpectGameEnd("Vic");

  view.OnBuySell();

  EXPECT_EQ(marketResult, QDialog::Rejected);
  EXPECT_EQ(doc.m_nHealth, 0);
  EXPECT_EQ(doc.m_bGameOver, 1);
}

TEST_F(TradeCommands, TheScreenShowsWhatTheServicesChanged) {
  RawDraws draws;
  draws.QuietDay();
  StartGame(0);

  // Finances: Cancel changes nothing, Done shows the deposit.
  for (const char* closer : {"cancelButton", "doneButton"}) {
    OnDialog("CFinancesDlg", [closer](QDialog& d) {
      Click(d, "depositButton");
      Click(d, closer);
      return d.result();
    });
    OnDialog("CAmountDlg", [](QDialog& d) {
      Click(d, "maxButton");
      Click(d, "okButton");
      return d.result();
    });
    view.OnFinances();
  }
  EXPECT_EQ(Text("cashValue"), "$0");
  EXPECT_EQ(Text("bankValue"), "$2000");

  // The hospital, paid for with money withdrawn again.
  OnDialog("CFinancesDlg", [](QDialog& d) {
    Click(d, "withdrawlButton");
    Click(d, "doneButton");
    return d.result();
  });
  OnDialog("CAmountDlg", [](QDialog& d) {
    Click(d, "maxButton");
    Click(d, "okButton");
    return d.result();
  });
  view.OnFinances();
  doc.m_nHealth = 50;
  draws.Then(1000, 1750, 1200);
  answers.push_back(true);
  view.OnHospital();
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0], "Do you pay a doctor $1200 to sew you up?");
  EXPECT_EQ(Text("cashValue"), "$800");
  EXPECT_EQ(Text("healthValue"), "100");

  // The gun shop: a Baretta is too dear with $800.
  OnDialog("CGunShopDlg", [](QDialog& d) {
    auto* list = Child<QTreeWidget>(d, "forSaleList");
    list->setCurrentItem(list->topLevelItem(0));
    Click(d, "buyButton");
    Click(d, "doneButton");
    return d.result();
  });
  view.OnGuns();
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back(), "You can not afford this gun!");
}

}  // namespace
}  // namespace vtrix_ui_test
