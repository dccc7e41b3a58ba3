#pragma once
#include <cstdint>
#include <limits>

// 32-bit game amounts with 64-bit intermediates: nothing the player can reach wraps around.
namespace vtrix {

constexpr int ClampInt(std::int64_t v) {
  if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

constexpr int Add(int a, int b) { return ClampInt(std::int64_t{a} + b); }
constexpr int Sub(int a, int b) { return ClampInt(std::int64_t{a} - b); }
constexpr int Mul(int a, int b) { return ClampInt(std::int64_t{a} * b); }

// a / b truncated toward zero; 0 when b is 0 (a table edited to a 0 divisor must not crash).
constexpr int Div(std::int64_t a, std::int64_t b) { return b == 0 ? 0 : ClampInt(a / b); }

}  // namespace vtrix
