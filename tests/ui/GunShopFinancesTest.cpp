// The gun shop and the finances: their buttons by state, and what their commands leave.
#include <QLabel>
#include <QSlider>

#include "FinancesDlg.h"
#include "GunShopDlg.h"
#include "TradeFixture.h"

namespace vtrix_trade_test {
namespace {

// Index into the doc's per-gun arrays such as m_nGunQty, passed to CarryGun to choose which gun
// the coat holds.
constexpr int kBaretta = 0;
constexpr int kRuger = 2;

using GunShop = TradeScreen;

// Only one gun can be bought a day. Once the Ruger is bought, Buy stays off after it is sold back
// and in a fresh dialog on the same day, so the day's purchase outlives the dialog that made it.
TEST_F(GunShop, OneGunADayAndTheButtonsFollowWhatIsCarried) {
  // At $3000 the Baretta, priced at exactly $3000, is refused, while the Ruger at $2900 goes
  // through and leaves $100.
  SetCash(3000);
  {
    CGunShopDlg shop(&doc);
    shop.show();
    EXPECT_EQ(shop.windowTitle(), "Gun Shop");
    // Opening the shop plays its sound once, recorded by the fixture's host.
    EXPECT_EQ(host.sounds, (std::vector<std::string>{"Sounds\\Store.wav"}));
    // Each row's columns are joined with '|', so the price here keeps its dollar sign while a
    // carried row shows a bare number.
    EXPECT_EQ(Rows(shop.ForSaleList()),
              (std::vector<std::string>{"Baretta|$3000|4|5", ".38|$3500|4|9", "Ruger|$2900|4|4",
                                        "Saturday Night Special|$3100|4|7"}));
    // With an empty coat there is nothing to sell or drop, so only Buy is open.
    EXPECT_TRUE(Rows(shop.CarriedList()).empty());
    EXPECT_FALSE(IsEnabled(shop, "sellButton"));
    EXPECT_FALSE(IsEnabled(shop, "dropButton"));
    EXPECT_TRUE(IsEnabled(shop, "buyButton"));

    // $3,000 is not more than the Baretta's price; the Ruger is cheaper.
    Select(shop.ForSaleList(), "Baretta");
    Press(shop, "buyButton");
    EXPECT_EQ(messages, (std::vector<QString>{"You can not afford this gun!"}));
    EXPECT_TRUE(IsEnabled(shop, "buyButton"));

    Select(shop.ForSaleList(), "Ruger");
    Press(shop, "buyButton");
    // The carried row holds the price paid and a quantity of one, and the coat then shows 4 of 100
    // used.
    EXPECT_EQ(Rows(shop.CarriedList()), (std::vector<std::string>{"Ruger|2900|1"}));
    EXPECT_EQ(Find<QLabel>(shop, "cashLabel")->text(), "Cash $100");
    EXPECT_EQ(Find<QLabel>(shop, "coatLabel")->text(), "Coat (4/100)");
    EXPECT_FALSE(IsEnabled(shop, "buyButton"));
    EXPECT_TRUE(IsEnabled(shop, "sellButton"));
    EXPECT_TRUE(IsEnabled(shop, "dropButton"));

    // Selling the gun back does not give the day's purchase back.
    Select(shop.CarriedList(), "Ruger");
    // Answers the coming amount dialog with 1 before Press opens it.
    AnswerAmount("CAmountDlg", "1");
    Press(shop, "sellButton");
    // With the only carried row gone, Sell and Drop close, and Buy stays closed for the day.
    EXPECT_TRUE(Rows(shop.CarriedList()).empty());
    EXPECT_FALSE(IsEnabled(shop, "sellButton"));
    EXPECT_FALSE(IsEnabled(shop, "dropButton"));
    EXPECT_FALSE(IsEnabled(shop, "buyButton"));
  }
  // Nor does leaving and coming back the same day.
  CGunShopDlg again(&doc);
  again.show();
  EXPECT_FALSE(IsEnabled(again, "buyButton"));
}

// A sale pays the shop's price today, not the price paid. Two Rugers carried at $1500 fetch 2 ×
// $2900, so $100 becomes $5900, and the row stays with one left.
TEST_F(GunShop, SellingSomeKeepsTheRowAndDroppingPaysNothing) {
  SetCash(100);
  // The arguments are the gun, the quantity and the price paid, which show up as the row's last
  // two columns.
  CarryGun(kRuger, 3, 1500);
  CarryGun(kBaretta, 1, 3000);
  CGunShopDlg shop(&doc);
  shop.show();
  // Rows come out Baretta first even though the Ruger was carried first.
  EXPECT_EQ(Rows(shop.CarriedList()), (std::vector<std::string>{"Baretta|3000|1", "Ruger|1500|3"}));

  Select(shop.CarriedList(), "Ruger");
  // The amount dialog's slider tops out at the three carried, and its info text starts with a
  // newline.
  OnDialog("CAmountDlg", [](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Sell Guns");
    EXPECT_EQ(Find<QLabel>(d, "infoLabel")->text(), "\nYou are carrying 3");
    EXPECT_EQ(Find<QLabel>(d, "promptLabel")->text(), "How many do you sell?");
    EXPECT_EQ(Find<QSlider>(d, "amountSlider")->maximum(), 3);
    TypeInto(Find<QLineEdit>(d, "amountEdit"), QStringLiteral("2"));
    Press(d, "okButton");
    return d.result();
  });
  Press(shop, "sellButton");
  EXPECT_EQ(Rows(shop.CarriedList()), (std::vector<std::string>{"Baretta|3000|1", "Ruger|1500|1"}));
  EXPECT_EQ(Find<QLabel>(shop, "cashLabel")->text(), "Cash $5900");

  Select(shop.CarriedList(), "Baretta");
  // Pressing OK keeps the dialog's starting amount, which drops the single Baretta.
  OnDialog("CAmountDlg", [](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Drop Guns");
    Press(d, "okButton");
    return d.result();
  });
  Press(shop, "dropButton");
  EXPECT_EQ(Rows(shop.CarriedList()), (std::vector<std::string>{"Ruger|1500|1"}));
  // Dropping pays nothing, so cash stays $5900, and the coat's 4 now counts only the one Ruger
  // left.
  EXPECT_EQ(Find<QLabel>(shop, "cashLabel")->text(), "Cash $5900");
  EXPECT_EQ(Find<QLabel>(shop, "coatLabel")->text(), "Coat (4/100)");
  EXPECT_TRUE(IsEnabled(shop, "sellButton"));
}

// This runs once through Sell and once through Drop. After the chosen row goes away nothing is
// selected or current, so calling OnSell and OnDrop directly opens no dialog and the two Rugers
// stay.
TEST_F(GunShop, ARemovedRowLeavesNoSelectionAndTheNextCommandDoesNothing) {
  for (const char* how : {"sellButton", "dropButton"}) {
    SCOPED_TRACE(how);
    CarryGun(kBaretta, 1, 3000);
    CarryGun(kRuger, 2, 1500);
    CGunShopDlg shop(&doc);
    shop.show();
    Select(shop.CarriedList(), "Baretta");
    OnDialog("CAmountDlg", [](QDialog& d) {
      Press(d, "okButton");
      return d.result();
    });
    Press(shop, how);
    EXPECT_EQ(Rows(shop.CarriedList()), (std::vector<std::string>{"Ruger|1500|2"}));
    EXPECT_TRUE(shop.CarriedList()->selectedItems().isEmpty());
    EXPECT_EQ(shop.CarriedList()->currentItem(), nullptr);
    // Neither command asks anything now (an unexpected dialog fails the test).
    shop.OnSell();
    shop.OnDrop();
    EXPECT_EQ(doc.m_nGunQty[kRuger], 2);
    // Clears what CarryGun added so the second pass starts with an empty coat. Without this the
    // Ruger count would reach 4 and the row check would fail.
    doc.m_nGunQty = {};
    doc.m_nGuns = 0;
    doc.m_nCoatUsed = 0;
  }
}

using Finances = TradeScreen;

// Deposit needs cash and Withdraw needs money in the bank. Repay needs both cash and a debt: it is
// off with no cash in the first case and with no debt in the third.
TEST_F(Finances, TheButtonsOpenOnlyWhatCanMoveMoney) {
  struct Case {
    int cash, bank, debt, canBorrow;
    bool deposit, withdraw, borrow, repay;
  } cases[] = {
      {0, 0, 5500, 1, false, false, true, false},
      {2000, 0, 5500, 1, true, false, true, true},
      {2000, 300, 0, 0, true, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cash << "/" << c.bank << "/" << c.debt);
    doc.m_nCash = c.cash;
    doc.m_nBank = c.bank;
    doc.m_nDebt = c.debt;
    // Must run after cash, bank and debt are set, so the total shows cash + bank − debt, for
    // example 2000 + 300 − 0 = 2300.
    doc.StoreNetWorth();
    doc.m_bCanBorrow = c.canBorrow;
    CFinancesDlg finances(&doc);
    finances.show();
    EXPECT_EQ(IsEnabled(finances, "depositButton"), c.deposit);
    EXPECT_EQ(IsEnabled(finances, "withdrawlButton"), c.withdraw);
    EXPECT_EQ(IsEnabled(finances, "borrowButton"), c.borrow);
    EXPECT_EQ(IsEnabled(finances, "repayButton"), c.repay);
    EXPECT_EQ(Find<QLabel>(finances, "totalValue")->text(),
              QStringLiteral("$%1").arg(c.cash + c.bank - c.debt));
  }
  // Each of the three dialogs opened plays the cash register sound once.
  EXPECT_EQ(host.sounds.size(), 3u);
  EXPECT_EQ(host.sounds[0], "Sounds\\CashReg.wav");
}

// Depositing everything and then pressing Cancel leaves the doc's cash at $2000 and bank at $0.
// Borrowing the maximum and then pressing Done keeps the loan.
TEST_F(Finances, CancelThrowsTheVisitAwayAndDoneKeepsIt) {
  doc.m_nDebt = 5500;
  doc.m_nDay = 4;
  SetCash(2000);
  {
    CFinancesDlg finances(&doc);
    finances.show();
    EXPECT_EQ(Find<QLabel>(finances, "dayValue")->text(), "4/30");
    OnDialog("CAmountDlg", [](QDialog& d) {
      EXPECT_EQ(d.windowTitle(), "Deposit Money");
      Press(d, "maxButton");
      Press(d, "okButton");
      return d.result();
    });
    Press(finances, "depositButton");
    EXPECT_EQ(Find<QLabel>(finances, "cashValue")->text(), "$0");
    EXPECT_EQ(Find<QLabel>(finances, "bankValue")->text(), "$2000");
    // The total is 0 + 2000 − 5500 = −3500, and Repay closes because there is no cash left.
    EXPECT_EQ(Find<QLabel>(finances, "totalValue")->text(), "$-3500");
    EXPECT_FALSE(IsEnabled(finances, "depositButton"));
    EXPECT_FALSE(IsEnabled(finances, "repayButton"));
    Press(finances, "cancelButton");
  }
  EXPECT_EQ(doc.m_nCash, 2000);
  EXPECT_EQ(doc.m_nBank, 0);

  {
    CFinancesDlg finances(&doc);
    finances.show();
    OnDialog("CAmountDlg", [](QDialog& d) {
      EXPECT_EQ(d.windowTitle(), "Borrow Money");
      // The most that can be borrowed with $2000 cash and a $5500 debt is $8000.
      EXPECT_EQ(Find<QSlider>(d, "amountSlider")->maximum(), 8000);
      Press(d, "maxButton");
      Press(d, "okButton");
      return d.result();
    });
    Press(finances, "borrowButton");
    EXPECT_FALSE(IsEnabled(finances, "borrowButton"));
    // The debt becomes 5500 + 8000 = 13500 and cash becomes 2000 + 8000 = 10000, so net worth
    // stays at −3500.
    EXPECT_EQ(Find<QLabel>(finances, "debtValue")->text(), "$13500");
    Press(finances, "doneButton");
    EXPECT_EQ(finances.result(), QDialog::Accepted);
  }
  EXPECT_EQ(doc.m_nCash, 10000);
  EXPECT_EQ(doc.m_nDebt, 13500);
  EXPECT_EQ(doc.m_nNetWorth, -3500);
  // Borrowing uses up the day's loan: m_bCanBorrow is cleared, so a later visit shows Borrow
  // closed.
  EXPECT_EQ(doc.m_bCanBorrow, 0);

  CFinancesDlg later(&doc);
  later.show();
  EXPECT_FALSE(IsEnabled(later, "borrowButton"));
}

// An open button never does nothing: when not even a dollar can move, the player is told why.
TEST_F(Finances, AnOpenCommandWithNothingToMoveSaysWhy) {
  // In each case the button is open but not one dollar can move: a loan multiplier of 0 offers
  // nothing, and a debt or bank at 2147483647, the largest int, has no room left. The unchanged
  // cash shows nothing moved.
  const struct Case {
    const char* what;
    int multiplier, minLoan, cash, bank, debt;
    const char* button;
    const char* message;
  } cases[] = {
      {"no loan on offer", 0, 0, 2000, 0, 5500, "borrowButton",
       "The loan shark has nothing to lend you today."},
      {"a debt at the limit", 4, 5500, 2000, 0, 2147483647, "borrowButton",
       "You owe as much as can be owed."},
      {"a full bank", 4, 5500, 2000, 2147483647, 0, "depositButton",
       "The bank holds as much as it can."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Messages gather across cases, so each case starts with the list cleared.
    messages.clear();
    doc.m_nLoanMultiplier = c.multiplier;
    doc.m_nMinLoanAmount = c.minLoan;
    doc.m_nCash = c.cash;
    doc.m_nBank = c.bank;
    doc.m_nDebt = c.debt;
    doc.StoreNetWorth();
    doc.m_bCanBorrow = 1;
    CFinancesDlg finances(&doc);
    finances.show();
    Press(finances, c.button);   // asks no amount: an unexpected dialog fails the test
    EXPECT_EQ(messages, (std::vector<QString>{QString::fromLatin1(c.message)}));
    EXPECT_EQ(doc.m_nCash, c.cash);
  }
}

}  // namespace
}  // namespace vtrix_trade_test
