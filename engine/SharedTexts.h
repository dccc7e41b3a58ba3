#pragma once
// Texts that the desktop's screens and the page both show, kept once, in English: shown
// through vtrix::Tr.
#include "Translate.h"

namespace vtrix {

// Before the Jet dialog's district name.
inline constexpr const char* kCurrentLocationText = TrNoop("Current Location:   ");
// A high score or the options that the settings store could not keep.
inline constexpr const char* kScoreKeptUntilQuitText =
    TrNoop("Your high score is kept only until you quit.");
inline constexpr const char* kOptionsHoldUntilQuitText =
    TrNoop("The options hold only until you quit.");

}  // namespace vtrix
