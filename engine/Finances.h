#pragma once
#include <optional>
#include <string>

#include "AmountQuestion.h"
#include "PreferenceDefaults.h"

class CVTrixDoc;

// The bank and the loan shark. A visit works on copies of the money figures and of the two
// loan preferences: Deposit, Withdraw, Borrow and Repay change only the copies, WriteBack
// ("Done") makes them the document's, and a visit that ends without it ("Cancel") leaves the
// document untouched, a loan included.
namespace vtrix {

struct FinanceCopies {
  int m_nCash = 0;
  int m_nBank = 0;
  int m_nDebt = 0;
  int m_nNetWorth = 0;
  int m_nLoanMultiplier = vtrix::defaults::kLoanMultiplier;
  int m_nMinLoanAmount = vtrix::defaults::kMinLoanAmount;
  int m_bBorrowed = 0;   // a loan has been taken today: Borrow is closed for this visit

  // The copies as a visit starts: the document's figures, with m_bBorrowed the inverse of its
  // m_bCanBorrow. Plays nothing.
  static FinanceCopies FromDoc(const CVTrixDoc& doc);

  // Which commands are open. Deposit needs cash, Withdraw money in the bank, Repay both cash
  // and a debt, Borrow no loan yet today.
  bool CanDeposit() const { return m_nCash > 0; }
  bool CanWithdraw() const { return m_nBank > 0; }
  bool CanRepay() const { return m_nCash > 0 && m_nDebt > 0; }
  bool CanBorrow() const { return m_bBorrowed == 0; }

  // The highest loan: cash x multiplier, raised to the minimum loan when smaller; formed in 64
  // bits, and never so large that the cash or the debt it adds to would leave the 32-bit range.
  int LoanLimit() const;

  // The amount questions; none when the command is closed (see Can*) or when not even 1 could
  // be moved. Every bound keeps the figures the amount is added to within the 32-bit range.
  std::optional<AmountQuestion> DepositQuestion() const;
  std::optional<AmountQuestion> WithdrawQuestion() const;
  std::optional<AmountQuestion> BorrowQuestion() const;
  std::optional<AmountQuestion> RepayQuestion() const;

  // Why a command that is open has no question to ask (not even 1 could be moved), so that no
  // open command does nothing; empty when its question can be asked, or the command is closed.
  std::string DepositRefusal() const;
  std::string WithdrawRefusal() const;
  std::string BorrowRefusal() const;

  // The transactions, each with an amount the player chose in its question; an amount outside
  // the question's bounds changes nothing and returns false. A deposit or a withdrawal leaves
  // the net worth as it is; a loan or a repayment stores it anew. A loan closes Borrow.
  bool Deposit(int amount);
  bool Withdraw(int amount);
  bool Borrow(int amount);
  bool Repay(int amount);

  // "Done": cash, debt, bank and net worth into the document, and m_bCanBorrow from
  // m_bBorrowed.
  void WriteBack(CVTrixDoc& doc) const;
};

// Opens a visit: the copies of FromDoc, with the cash register's sound through the host.
FinanceCopies OpenFinances(CVTrixDoc& doc);

}  // namespace vtrix
