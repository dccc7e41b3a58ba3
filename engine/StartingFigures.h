#pragma once
// The figures every game starts from, and what the trenchcoat offer adds to the coat. The
// document's construction, a new game, the offer and the saved-game check all take them from
// here: the check refuses a coat larger than the start plus one growth a day, so the start and
// the growth must be the ones the game really uses.
constexpr int kStartingCash = 2000;
constexpr int kStartingDebt = 5500;
constexpr int kStartingNetWorth = kStartingCash - kStartingDebt;   // nothing in the bank yet
constexpr int kStartingCoatSize = 100;
constexpr int kCoatGrowth = 20;
