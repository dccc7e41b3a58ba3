#include <algorithm>
#include <climits>
#include <cstdint>
#include <thread>
#include <vector>

#include "TestSupport.h"

namespace {

using vtrix_test::Draws;

// An integer model of the handheld's float arithmetic, independent of the compiler's: rounds
// a non-negative whole number to the nearest value with a 24-bit significand, ties to even.
std::int64_t RoundToFloat(std::int64_t v) {
  int shift = 0;
  while ((v >> shift) >= (std::int64_t{1} << 24)) ++shift;
  if (shift == 0) return v;
  const std::int64_t unit = std::int64_t{1} << shift;
  std::int64_t q = v >> shift;
  const std::int64_t rest = v & (unit - 1);
  if (rest > unit / 2 || (rest == unit / 2 && (q & 1) != 0)) ++q;
  return q << shift;
}

// RandomRange(lo, hi) for the raw value raw: (hi - lo), held to 32 bits, and raw as floats,
// their product rounded to a float, divided by 32768 and truncated toward zero.
int Model(int lo, int hi, int raw) {
  std::int64_t span = std::int64_t{hi} - lo;
  span = std::clamp<std::int64_t>(span, INT_MIN, INT_MAX);
  const std::int64_t magnitude = span < 0 ? -span : span;
  const std::int64_t product = RoundToFloat(raw * RoundToFloat(magnitude));
  const std::int64_t t = (product / 32768) * (span < 0 ? -1 : 1);
  return static_cast<int>(std::clamp<std::int64_t>(lo + t, INT_MIN, INT_MAX));
}

// Feeds every raw value 0..32767 in turn.
class EveryRaw {
 public:
  EveryRaw() {
    SetRandomSource([this] { return m_next++; });
  }
  ~EveryRaw() { SetRandomSource(nullptr); }

 private:
  int m_next = 0;
};

struct Range {
  int lo, hi;
};

TEST(RandomRange, MatchesTheFloatModelForEveryRawValue) {
  const Range ranges[] = {
      {0, 1},          {5, 5},           {0, 100},        {10, 5},       {0, 12},
      {15000, 29000},  {5500, 13000},    {1000, 4400},    {11, 60},      {1500, 3000},
      {-125, -62},     {-62, -125},      {0, 16777217},   {3, 123456789}, {0, INT_MAX},
      {INT_MIN, INT_MAX}, {INT_MAX, INT_MIN}, {INT_MAX - 5, INT_MAX}, {INT_MIN, INT_MIN + 3},
  };
  for (const Range& r : ranges) {
    EveryRaw raws;
    for (int raw = 0; raw <= 32767; ++raw) {
      const int got = RandomRange(r.lo, r.hi);
      ASSERT_EQ(got, Model(r.lo, r.hi, raw)) << "RandomRange(" << r.lo << ", " << r.hi
                                             << ") with raw " << raw;
      if (r.hi > r.lo) {
        ASSERT_GE(got, r.lo);
        ASSERT_LT(got, r.hi);
      } else if (r.hi < r.lo) {
        ASSERT_GT(got, r.hi);
        ASSERT_LE(got, r.lo);
      } else {
        ASSERT_EQ(got, r.lo);
      }
    }
  }
}

TEST(RandomRange, SinglePrecisionDecidesWideRanges) {
  // The largest raw value stays below hi although the product is rounded.
  {
    Draws draws;
    draws.Raw(32767);
    EXPECT_EQ(RandomRange(15000, 29000), 28999);
  }
  // And the rounding is real: a double-precision product would give other draws here.
  int differ = 0;
  for (int raw = 0; raw <= 32767; ++raw) {
    const int inDouble = 15000 + static_cast<int>(double(raw) * 14000.0 / 32768.0);
    if (Model(15000, 29000, raw) != inDouble) ++differ;
  }
  EXPECT_GT(differ, 0);
}

TEST(RandomRange, BuiltInGeneratorIsTheClassicCRuntimeOne) {
  // RandomRange(0, 32768) returns the raw value itself.
  SeedRandom(1);
  const int expected[] = {41, 18467, 6334, 26500, 19169};
  for (int want : expected) EXPECT_EQ(RandomRange(0, 32768), want);
  SeedRandom(1);
  EXPECT_EQ(RandomRange(0, 32768), 41);
}

TEST(RandomRange, SourceOverridesAreMaskedRestoredAndPerThread) {
  SetRandomSource([] { return 32768 + 7; });
  EXPECT_EQ(RandomRange(0, 32768), 7);

  // Another thread keeps the built-in generator.
  int other = -1;
  std::thread([&] {
    SeedRandom(1);
    other = RandomRange(0, 32768);
  }).join();
  EXPECT_EQ(other, 41);

  SetRandomSource(nullptr);
  SeedRandom(1);
  EXPECT_EQ(RandomRange(0, 32768), 41);
}

}  // namespace
