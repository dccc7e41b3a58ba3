#include "WholeNumber.h"

#include <cstdint>
#include <limits>

namespace vtrix {

namespace {

bool IsBlank(char c, Blanks blanks) {
  if (c == ' ' || c == '\t') return true;
  return blanks == Blanks::AnyWhiteSpace &&
         (c == '\n' || c == '\v' || c == '\f' || c == '\r');
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<int> ParseWholeNumber(std::string_view text, Blanks blanks) {
  while (!text.empty() && IsBlank(text.front(), blanks)) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back(), blanks)) text.remove_suffix(1);

  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;

  // One past the largest magnitude there is (that of the lowest number) stops the reading, so
  // any number of digits is read without overflow.
  constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<int>::max()} + 1;
  std::int64_t value = 0;
  for (char c : text) {
    if (!IsDigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > kLimit) return std::nullopt;
  }
  if (negative) value = -value;
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
    return std::nullopt;
  return static_cast<int>(value);
}

}  // namespace vtrix
