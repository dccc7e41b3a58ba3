#include "AmountQuestion.h"

#include <cstdint>
#include <optional>

#include "SafeMath.h"
#include "WholeNumber.h"

namespace vtrix {

std::string NotWholeNumberMessage() { return "Please enter a whole number."; }

std::string OutOfRangeMessage(int lo, int hi) {
  return "Please enter a whole number between " + std::to_string(lo) + " and " +
         std::to_string(hi) + ".";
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

std::string DollarText(int amount) { return "$" + std::to_string(amount); }

int SalePayout(int price, int n) { return Mul(price, n); }

int SaleProfit(int price, int avgPrice, int n) {
  return ClampInt((std::int64_t{price} - avgPrice) * n);
}

}  // namespace vtrix
