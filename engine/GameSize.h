#pragma once
// The sizes of the game's tables: drugs, guns, districts and the things to stop for.
constexpr int kNumDrugs = 12;
constexpr int kNumGuns = 4;
constexpr int kNumDistricts = 8;
constexpr int kNumStopTo = 5;
