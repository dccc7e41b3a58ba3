// The bank and the loan shark on working copies.
#include <limits>

#include "Finances.h"
#include "TestSupport.h"
#include "VTrixDoc.h"

namespace {

using vtrix::FinanceCopies;
using vtrix_test::ScriptedHost;

// Sets the net worth to cash plus bank minus debt, so later checks on the net worth start from a
// consistent value. For example, Copies(2000, 0, 5500) gives -3500. Every other field keeps the
// default that FinanceCopies gives it.
FinanceCopies Copies(int cash, int bank, int debt) {
  FinanceCopies c;
  c.m_nCash = cash;
  c.m_nBank = bank;
  c.m_nDebt = debt;
  c.m_nNetWorth = cash + bank - debt;
  return c;
}

// The limit is the larger of cash times the multiplier and the minimum. With 2000 cash, 2000 x 4 =
// 8000 beats 5500, while 1000 x 4 = 4000 falls back to 5500. In the last case 4,000,000,000 does
// not fit an int, so the limit is cut to what cash can still take, which is max - 1,000,000,000.
TEST(FinancesTest, TheLoanLimitIsCashTimesTheMultiplierAtLeastTheMinimum) {
  struct Case {
    int cash;
    int multiplier;
    int minimum;
    int limit;
  } cases[] = {
      {2000, 4, 5500, 8000},
      {0, 4, 5500, 5500},
      {1000, 4, 5500, 5500},
      {3000, 2, 100, 6000},
      // A product beyond 32 bits is held, and so is what the loan would add to cash and debt.
      {1000000000, 4, 5500, std::numeric_limits<int>::max() - 1000000000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "cash " << c.cash << " x " << c.multiplier);
    FinanceCopies f = Copies(c.cash, 0, 0);
    f.m_nLoanMultiplier = c.multiplier;
    f.m_nMinLoanAmount = c.minimum;
    EXPECT_EQ(f.LoanLimit(), c.limit);
    // ASSERT rather than EXPECT ends the case before the optional is dereferenced on the next line
    // when no question is offered.
    ASSERT_TRUE(f.BorrowQuestion());
    EXPECT_EQ(f.BorrowQuestion()->maxAmount, c.limit);
  }
}

// The limit follows the working cash rather than the cash at the start of the visit. Cash goes
// from 1000 to 2000, and with the default multiplier that gives 8000.
TEST(FinancesTest, AWithdrawalEarlierInTheVisitRaisesTheLoanLimit) {
  FinanceCopies f = Copies(1000, 2000, 5500);
  ASSERT_TRUE(f.Withdraw(1000));
  EXPECT_EQ(f.LoanLimit(), 8000);
  EXPECT_EQ(f.BorrowQuestion()->info, "You have $2000 in cash and $1000 in the bank");
}

// The repayment cap is the smaller of cash and debt: 1000 against 5500 gives 1000, and 9000
// against 5500 gives 5500. One above the cap is refused, and the cap itself is taken from both
// cash and debt. Bank is 0, so the net worth is cash minus debt.
TEST(FinancesTest, RepaymentIsCappedByTheCashOrTheDebt) {
  struct Case {
    int cash;
    int debt;
    int max;
  } cases[] = {{1000, 5500, 1000}, {9000, 5500, 5500}, {5500, 5500, 5500}};
  for (const Case& c : cases) {
    FinanceCopies f = Copies(c.cash, 0, c.debt);
    const auto q = f.RepayQuestion();
    ASSERT_TRUE(q);
    EXPECT_EQ(q->title, "Payback Money");
    EXPECT_EQ(q->maxAmount, c.max);
    EXPECT_FALSE(f.Repay(c.max + 1));
    ASSERT_TRUE(f.Repay(c.max));
    EXPECT_EQ(f.m_nCash, c.cash - c.max);
    EXPECT_EQ(f.m_nDebt, c.debt - c.max);
    EXPECT_EQ(f.m_nNetWorth, f.m_nCash - f.m_nDebt);
  }
}

// Each Can* check must agree with whether the matching question exists, since a command with
// nothing to move offers no question.
TEST(FinancesTest, CommandsOpenOnlyWhenTheyCanMoveMoney) {
  struct Case {
    int cash, bank, debt;
    bool deposit, withdraw, repay;
  } cases[] = {
      {0, 0, 5500, false, false, false},   // no cash: neither deposit nor repay
      {100, 0, 5500, true, false, true},
      {100, 50, 0, true, true, false},     // no debt: nothing to repay
      {0, 50, 0, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cash << "/" << c.bank << "/" << c.debt);
    const FinanceCopies f = Copies(c.cash, c.bank, c.debt);
    EXPECT_EQ(f.CanDeposit(), c.deposit);
    EXPECT_EQ(f.CanWithdraw(), c.withdraw);
    EXPECT_EQ(f.CanRepay(), c.repay);
    EXPECT_EQ(f.DepositQuestion().has_value(), c.deposit);
    EXPECT_EQ(f.WithdrawQuestion().has_value(), c.withdraw);
    EXPECT_EQ(f.RepayQuestion().has_value(), c.repay);
  }
}

// Deposits and withdrawals only move money between cash and bank. Cash goes 2000 - 1500 + 200 =
// 700 and bank goes 1500 - 200 = 1300. The net worth stays 700 + 1300 - 5500 = -3500. A deposit
// above the cash or of zero is refused.
TEST(FinancesTest, DepositsAndWithdrawalsLeaveTheNetWorthAsItIs) {
  FinanceCopies f = Copies(2000, 0, 5500);
  const auto q = f.DepositQuestion();
  ASSERT_TRUE(q);
  EXPECT_EQ(q->title, "Deposit Money");
  EXPECT_EQ(q->prompt, "How much do you wish to deposit?");
  EXPECT_EQ(q->info, "You have $2000 in cash");
  EXPECT_EQ(q->maxAmount, 2000);

  EXPECT_FALSE(f.Deposit(2001));
  EXPECT_FALSE(f.Deposit(0));
  ASSERT_TRUE(f.Deposit(1500));
  ASSERT_TRUE(f.Withdraw(200));
  EXPECT_EQ(f.m_nCash, 700);
  EXPECT_EQ(f.m_nBank, 1300);
  EXPECT_EQ(f.m_nNetWorth, -3500);
  EXPECT_EQ(f.WithdrawQuestion()->info, "You have $1300 in the bank");
}

class FinancesVisitTest : public ::testing::Test {
 protected:
  // The host records sounds, so the tests can check what opening the finances plays.
  void SetUp() override { doc.SetHost(&host); }
  ScriptedHost host;
  CVTrixDoc doc;   // $2,000 cash, $5,500 debt
};

// Changes on the copies reach the document only through WriteBack. After a deposit and a loan, the
// document's cash, bank, debt and borrow flag are all unchanged.
TEST_F(FinancesVisitTest, CancelAfterADepositLeavesTheDocumentUntouched) {
  FinanceCopies f = vtrix::OpenFinances(doc);
  ASSERT_EQ(host.sounds.size(), 1u);
  EXPECT_EQ(host.sounds[0], "Sounds\\CashReg.wav");

  ASSERT_TRUE(f.Deposit(2000));
  ASSERT_TRUE(f.Borrow(5500));   // no cash left: the minimum loan
  // No WriteBack: the visit was cancelled.
  EXPECT_EQ(doc.m_nCash, 2000);
  EXPECT_EQ(doc.m_nBank, 0);
  EXPECT_EQ(doc.m_nDebt, 5500);
  EXPECT_EQ(doc.m_bCanBorrow, 1);
  EXPECT_TRUE(FinanceCopies::FromDoc(doc).CanBorrow());
}

// Starting from 2000 cash, the limit is 8000, so 8001 is refused. After the loan, cash is 10000
// and debt is 13500, and any further Borrow is refused. WriteBack carries cash, debt, net worth
// and the closed borrow flag into the document, and FromDoc reads the flag back.
TEST_F(FinancesVisitTest, ALoanClosesBorrowingUntilTheNextDay) {
  FinanceCopies f = FinanceCopies::FromDoc(doc);
  ASSERT_TRUE(f.CanBorrow());
  EXPECT_FALSE(f.Borrow(8001));
  ASSERT_TRUE(f.Borrow(8000));
  EXPECT_FALSE(f.CanBorrow());
  EXPECT_FALSE(f.BorrowQuestion());
  EXPECT_FALSE(f.Borrow(1));
  EXPECT_EQ(f.m_nNetWorth, 10000 - 13500);

  f.WriteBack(doc);
  EXPECT_EQ(doc.m_nCash, 10000);
  EXPECT_EQ(doc.m_nDebt, 13500);
  EXPECT_EQ(doc.m_nNetWorth, -3500);
  EXPECT_EQ(doc.m_bCanBorrow, 0);

  // The next visit the same day opens with Borrow closed; Done keeps it closed.
  FinanceCopies again = FinanceCopies::FromDoc(doc);
  EXPECT_FALSE(again.CanBorrow());
  again.WriteBack(doc);
  EXPECT_EQ(doc.m_bCanBorrow, 0);
}

}  // namespace
