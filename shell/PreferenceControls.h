#pragma once
// Which control of the Options sheet edits which preference: the pages find their controls by
// these object names and bind each to the preference table's row of the same entry name.
#include <iterator>
#include <string_view>

#include "Preferences.h"

namespace vtrix::ui {

struct PreferenceControl {
  const char* entry;    // the row's entry name in kNumberPreferences or kDrugPreferences
  const char* control;  // the object name of its check box or edit box on the page
  bool digitsOnly;      // an edit box that lets nothing but digits in
};

// Each page's controls in the order the page reads them when it is left; the first refused
// entry stops the reading and is the one reported. The Cops page reads in the engine's order.
inline constexpr PreferenceControl kCopsControls[] = {
    {"Damage", "editCopDamage", true},      {"DeputyEscape", "editDeputyEscape", true},
    {"DeputyHit", "editDeputyHit", true},   {"DropProb", "editDropProb", true},
    {"EscapeProb", "editEscapeProb", true}, {"HitProb", "editHitProb", true},
    {"JailCard", "editJailCard", true},     {"Toughness", "editCopToughness", true},
};

constexpr bool ReadInTheEnginesOrder() {
  if (std::size(kCopsControls) != std::size(kCopsReadOrder)) return false;
  for (std::size_t i = 0; i < std::size(kCopsControls); ++i) {
    if (kCopsReadOrder[i] != kCopsControls[i].entry) return false;
  }
  return true;
}
static_assert(ReadInTheEnginesOrder(), "the Cops page reads its controls in the engine's order");

inline constexpr PreferenceControl kGameControls[] = {
    {"ShowMessages", "checkShowMessages", false},
    {"MaxDragDrop", "checkMaxDragDrop", false},
    {"LoanMultiplier", "editLoanMultiplier", true},
    {"MinLoanAmount", "editMinLoanAmount", true},
};

// One drug row: the flags first and the name last, so a refused price keeps the entries read
// before it. The minimum price takes digits only; the maximum price takes any character and
// is checked as a number when the row is stored.
inline constexpr PreferenceControl kDrugControls[] = {
    {"Cheap", "checkCheap", false},       {"Expensive", "checkExpensive", false},
    {"CheapStr", "editCheapStr", false},  {"MaxPrice", "editMaxPrice", false},
    {"MinPrice", "editMinPrice", true},   {"Name", "editName", false},
};

}  // namespace vtrix::ui
