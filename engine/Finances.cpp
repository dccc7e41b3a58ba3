/*
 * Runs a visit to the bank and the loan shark on a FinanceCopies value. OpenFinances plays the
 * register sound and copies the document's figures. The *Question methods bound each amount so
 * that the copied figures stay in int range, and the *Refusal methods explain an open command
 * whose bound fell below 1. Each transaction asks its own question again before it changes
 * anything, and only WriteBack hands the figures and the borrow flag back to the document.
 */
#include "Finances.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "GameSounds.h"
#include "SafeMath.h"
#include "SavedGame.h"
#include "Translate.h"
#include "VTrixDoc.h"

namespace vtrix {

namespace {

constexpr int kIntMax = std::numeric_limits<int>::max();

// How much can still be added to a figure before it leaves the 32-bit range.
int Headroom(int figure) { return ClampInt(std::int64_t{kIntMax} - figure); }

// None when not even 1 can be moved: a question nothing could answer is not asked.
std::optional<AmountQuestion> Question(const char* title, const char* prompt, std::string info,
                                       int maxAmount) {
  if (maxAmount < 1) return std::nullopt;
  AmountQuestion q;
  q.title = Tr(title);
  q.prompt = Tr(prompt);
  q.info = std::move(info);
  q.maxAmount = maxAmount;
  return q;
}

bool InBounds(int amount, const std::optional<AmountQuestion>& q) {
  // A missing question rejects every amount, whether the command is closed or its bound fell below
  // 1. So a transaction runs only when its question could have been asked.
  return q && amount >= q->minAmount && amount <= q->maxAmount;
}

}  // namespace

FinanceCopies FinanceCopies::FromDoc(const CVTrixDoc& doc) {
  FinanceCopies c;
#define VTRIX_COPY_MONEY(name, member) c.member = doc.member;
  VTRIX_SAVED_MONEY(VTRIX_COPY_MONEY)
#undef VTRIX_COPY_MONEY
  c.m_nLoanMultiplier = doc.m_nLoanMultiplier;
  c.m_nMinLoanAmount = doc.m_nMinLoanAmount;
  c.m_bBorrowed = doc.m_bCanBorrow == 0 ? 1 : 0;
  return c;
}

int FinanceCopies::LoanLimit() const {
  const int byCash = Mul(m_nCash, m_nLoanMultiplier);
  const int limit = std::max(byCash, m_nMinLoanAmount);
  // Example: cash 1000, multiplier 5 and minimum 5500 give max(5000, 5500) = 5500. That is then
  // cut to what both cash and debt can still take; with cash at INT_MAX the limit is 0 and the
  // question disappears.
  return std::min({limit, Headroom(m_nCash), Headroom(m_nDebt)});
}

std::optional<AmountQuestion> FinanceCopies::DepositQuestion() const {
  if (!CanDeposit()) return std::nullopt;
  // TRANSLATORS: %1 is the cash, in dollars.
  return Question(TrNoop("Deposit Money"), TrNoop("How much do you wish to deposit?"),
                  Fill(Tr("You have $%1 in cash"), std::to_string(m_nCash)),
                  std::min(m_nCash, Headroom(m_nBank)));
}

std::optional<AmountQuestion> FinanceCopies::WithdrawQuestion() const {
  if (!CanWithdraw()) return std::nullopt;
  // TRANSLATORS: %1 is the money in the bank, in dollars.
  return Question(TrNoop("Withdrawl Money"), TrNoop("How much do you wish to withdrawl?"),
                  Fill(Tr("You have $%1 in the bank"), std::to_string(m_nBank)),
                  std::min(m_nBank, Headroom(m_nCash)));
}

std::optional<AmountQuestion> FinanceCopies::BorrowQuestion() const {
  if (!CanBorrow()) return std::nullopt;
  // TRANSLATORS: %1 is the cash, %2 the money in the bank, both in dollars.
  return Question(TrNoop("Borrow Money"), TrNoop("How much would you like to borrow?"),
                  Fill(Tr("You have $%1 in cash and $%2 in the bank"), std::to_string(m_nCash),
                       std::to_string(m_nBank)),
                  LoanLimit());
}

// The bound is the smaller of cash and debt, so neither goes below 0; for example, cash 300 while
// owing 5000 allows 300. Neither figure grows, so no headroom check is needed.
std::optional<AmountQuestion> FinanceCopies::RepayQuestion() const {
  if (!CanRepay()) return std::nullopt;
  // TRANSLATORS: %1 is the cash, %2 the debt to the loan shark, both in dollars.
  return Question(TrNoop("Payback Money"), TrNoop("How much do you wish to payback?"),
                  Fill(Tr("You have $%1 in cash and owe $%2"), std::to_string(m_nCash),
                       std::to_string(m_nDebt)),
                  std::min(m_nCash, m_nDebt));
}

namespace {
const char* const kCashFull = TrNoop("You carry as much cash as can be carried.");
}  // namespace

std::string FinanceCopies::DepositRefusal() const {
  // Deposit is open only with cash above 0, so its question can vanish only when the bank has no
  // headroom left.
  if (!CanDeposit() || DepositQuestion()) return {};
  return Tr("The bank holds as much as it can.");
}

std::string FinanceCopies::WithdrawRefusal() const {
  if (!CanWithdraw() || WithdrawQuestion()) return {};
  return Tr(kCashFull);
}

std::string FinanceCopies::BorrowRefusal() const {
  if (!CanBorrow() || BorrowQuestion()) return {};
  // The debt limit is named before the cash limit. The last text covers a limit below 1 while both
  // figures still have room, as when the cash product and the minimum loan are both under 1.
  if (Headroom(m_nDebt) < 1) return Tr("You owe as much as can be owed.");
  if (Headroom(m_nCash) < 1) return Tr(kCashFull);
  return Tr("The loan shark has nothing to lend you today.");
}

bool FinanceCopies::Deposit(int amount) {
  if (!InBounds(amount, DepositQuestion())) return false;
  m_nCash -= amount;
  // Cash plus bank is unchanged, so the net-worth copy is left alone.
  m_nBank += amount;
  return true;
}

bool FinanceCopies::Withdraw(int amount) {
  if (!InBounds(amount, WithdrawQuestion())) return false;
  m_nCash += amount;
  m_nBank -= amount;
  return true;
}

bool FinanceCopies::Borrow(int amount) {
  if (!InBounds(amount, BorrowQuestion())) return false;
  m_nCash += amount;
  m_nDebt += amount;
  m_bBorrowed = 1;
  // Recomputed from the three copied figures only, summed in 64 bits so the sum cannot overflow
  // before ClampInt.
  m_nNetWorth = ClampInt(std::int64_t{m_nCash} + m_nBank - m_nDebt);
  return true;
}

bool FinanceCopies::Repay(int amount) {
  if (!InBounds(amount, RepayQuestion())) return false;
  m_nCash -= amount;
  m_nDebt -= amount;
  m_nNetWorth = ClampInt(std::int64_t{m_nCash} + m_nBank - m_nDebt);
  return true;
}

void FinanceCopies::WriteBack(CVTrixDoc& doc) const {
  doc.m_nCash = m_nCash;
  doc.m_nDebt = m_nDebt;
  doc.m_nBank = m_nBank;
  // Called after the three figures are stored; the copy's own m_nNetWorth and loan preferences are
  // not written back.
  doc.StoreNetWorth();
  doc.m_bCanBorrow = m_bBorrowed == 0 ? 1 : 0;
}

FinanceCopies OpenFinances(CVTrixDoc& doc) {
  // The sound plays before the copies are taken, and is skipped when there is no host.
  PlayGameSound(doc.Host(), GameSound::CashRegister);
  return FinanceCopies::FromDoc(doc);
}

}  // namespace vtrix
