#include "RandomRange.h"

#include <cstdint>
#include <utility>

#include "SafeMath.h"

namespace {

// The classic C-runtime generator: state * 214013 + 2531011 (mod 2^32), value bits 16..30.
// Each thread has its own state and its own override, so tests on different threads do not
// disturb each other's draws.
// The flag is trivially initialised, so the usual path reads it without running the
// thread-local initialisation check that the std::function needs.
thread_local std::uint32_t t_state = 1;
thread_local bool t_overridden = false;
thread_local std::function<int()> t_source;

int NextRaw() {
  if (t_overridden) return t_source() & 0x7FFF;
  t_state = t_state * 214013u + 2531011u;
  return static_cast<int>((t_state >> 16) & 0x7FFF);
}

}  // namespace

int RandomRange(int lo, int hi) {
  const int raw = NextRaw();
  // The span is held to 32 bits so that a range wider than int (say INT_MIN..INT_MAX) neither
  // wraps around nor leaves the range; every range the game uses fits anyway.
  const int span = vtrix::ClampInt(std::int64_t{hi} - lo);
  // Single-precision product, as the handheld computed it: this rounding decides the draws
  // of wide ranges (15000..29000 and the like), so it must not be done in double.
  const float product = static_cast<float>(raw) * static_cast<float>(span);
  const auto t = static_cast<std::int64_t>(static_cast<double>(product) / 32768.0);
  return vtrix::ClampInt(std::int64_t{lo} + t);
}

void SeedRandom(unsigned int seed) { t_state = seed; }

void SetRandomSource(std::function<int()> source) {
  t_overridden = static_cast<bool>(source);
  t_source = std::move(source);
}
