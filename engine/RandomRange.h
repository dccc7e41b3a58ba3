#pragma once
#include <functional>

// The game's one random function: a whole number from lo up to hi - 1 (hi itself is never
// returned), lo when hi == lo, and from hi + 1 up to lo when hi < lo. The raw value 0..32767
// times (hi - lo) is formed in single precision, exactly as the handheld did, so the draws of
// a recorded game replay bit for bit.
int RandomRange(int lo, int hi);

// Seeds the built-in generator (the classic C-runtime LCG); like srand.
void SeedRandom(unsigned int seed);

// Replaces the generator with a source of raw values 0..32767 (tests feed exact draws through
// it). An empty function restores the built-in generator. Values outside 0..32767 are masked.
void SetRandomSource(std::function<int()> source);
