#include "AmountQuestion.h"

#include <cstdint>
#include <optional>

#include "SafeMath.h"
#include "WholeNumber.h"

namespace vtrix {

std::string NotWholeNumberMessage() { return "Please enter a whole number."; }

// These texts are built by appending to a string rather than with a literal + std::string:
// GCC 12 at -O3 warns (-Wrestrict) inside the standard library for that form, a known false
// alarm, and a player's Release build should show no warning of ours.
std::string OutOfRangeMessage(int lo, int hi) {
  std::string text = "Please enter a whole number between ";
  text += std::to_string(lo);
  text += " and ";
  text += std::to_string(hi);
  text += '.';
  return text;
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
  std::string text = "$";
  text += std::to_string(amount);
  return text;
}

int SalePayout(int price, int n) { return Mul(price, n); }

int SaleProfit(int price, int avgPrice, int n) {
  return ClampInt((std::int64_t{price} - avgPrice) * n);
}

}  // namespace vtrix
