#include "AmountQuestion.h"

#include <cctype>
#include <cstdint>
#include <limits>

#include "SafeMath.h"

namespace vtrix {

namespace {

// A whole number that fits in 32 bits, or false.
bool ParseWholeNumber(const std::string& text, int& out) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  const std::size_t firstDigit = i;
  std::int64_t value = 0;
  for (; i < n && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > std::int64_t{std::numeric_limits<int>::max()} + 1) return false;
  }
  if (i == firstDigit) return false;
  while (i < n && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  if (i != n) return false;
  if (negative) value = -value;
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return false;
  out = static_cast<int>(value);
  return true;
}

}  // namespace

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
  int value = 0;
  if (!ParseWholeNumber(text, value)) {
    check.kind = AmountCheck::Kind::NotANumber;
    check.message = NotWholeNumberMessage();
    return check;
  }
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
