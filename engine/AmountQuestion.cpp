#include "AmountQuestion.h"

#include <cstdint>
#include <optional>

#include "SafeMath.h"
#include "Translate.h"
#include "WholeNumber.h"

namespace vtrix {

std::string NotWholeNumberMessage() { return Tr("Please enter a whole number."); }

std::string OutOfRangeMessage(int lo, int hi) {
  // TRANSLATORS: %1 and %2 are the smallest and the largest amount taken.
  return Fill(Tr("Please enter a whole number between %1 and %2."), std::to_string(lo),
              std::to_string(hi));
}

std::string CarryingText(int units) {
  // TRANSLATORS: %1 is the units carried of the drug or gun the question is about.
  return Fill(TrN("You are carrying %1", "You are carrying %1", units), std::to_string(units));
}

AmountCheck CheckAmountText(const std::string& text, int minAmount, int maxAmount) {
  AmountCheck check;
  const std::optional<int> parsed = ParseWholeNumber(text, Blanks::AnyWhiteSpace);
  if (!parsed) {
    check.kind = AmountCheck::Kind::NotANumber;
    check.message = NotWholeNumberMessage();
    return check;
  }
  const int value = *parsed;
  check.amount = value;
  if (value < minAmount || value > maxAmount) {
    check.kind = AmountCheck::Kind::OutOfRange;
    check.message = OutOfRangeMessage(minAmount, maxAmount);
  }
  return check;
}

std::string DollarText(int amount) {
  // TRANSLATORS: an amount of money, %1 in dollars (a loss keeps its minus sign: "$-150").
  return Fill(Tr("$%1"), std::to_string(amount));
}

int SalePayout(int price, int n) { return Mul(price, n); }

int SaleProfit(int price, int avgPrice, int n) {
  return ClampInt((std::int64_t{price} - avgPrice) * n);
}

}  // namespace vtrix
