#pragma once
// Texts that the desktop's screens and the page both show, kept once.
namespace vtrix {

// Before the Jet dialog's district name.
inline constexpr const char* kCurrentLocationText = "Current Location:   ";
// A high score or the options that the settings store could not keep.
inline constexpr const char* kScoreKeptUntilQuitText = "Your high score is kept only until you quit.";
inline constexpr const char* kOptionsHoldUntilQuitText = "The options hold only until you quit.";

}  // namespace vtrix
