#pragma once
// The preferences the player can set, one row each: where the profile keeps it, what the
// document holds it in, what it is when nothing is stored and the values it may take.
// Loading, saving and the Options sheet's working copy all run over these rows; the screens
// bind their controls to the rows by entry name. A new preference is a row here, a member of
// the document and a control on a screen.
#include <cstddef>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>

#include "PreferenceDefaults.h"
#include "VTrixDoc.h"

namespace vtrix {

inline constexpr int kAnyLo = std::numeric_limits<int>::min();
inline constexpr int kAnyHi = std::numeric_limits<int>::max();

// One whole number of the document: the police tuning and the game options.
struct NumberPreference {
  const char* section;
  const char* entry;
  int CVTrixDoc::*member;
  // What a missing entry reads as. Stored, it counts as missing too, and either way the value
  // becomes builtIn (the same value for an entry taken as read).
  int unset;
  int builtIn;
  int lo, hi;  // what the Options sheet accepts, both ends included
};

// Every number preference, in the order the profile is read and written.
inline constexpr NumberPreference kNumberPreferences[] = {
    {"Preferences\\Cops", "EscapeProb", &CVTrixDoc::m_nEscapeProb, -1, defaults::kEscapeProb, 1, 100},
    {"Preferences\\Cops", "DeputyEscape", &CVTrixDoc::m_nDeputyEscape, -1, defaults::kDeputyEscape, 1, 8},
    {"Preferences\\Cops", "HitProb", &CVTrixDoc::m_nHitProb, -1, defaults::kHitProb, 1, 100},
    {"Preferences\\Cops", "DeputyHit", &CVTrixDoc::m_nDeputyHit, -1, defaults::kDeputyHit, 1, 8},
    {"Preferences\\Cops", "Damage", &CVTrixDoc::m_nCopDamage, -1, defaults::kCopDamage, 1, 10},
    {"Preferences\\Cops", "Toughness", &CVTrixDoc::m_nCopToughness, -1, defaults::kCopToughness, 1, 8},
    {"Preferences\\Cops", "DropProb", &CVTrixDoc::m_nDropProb, -1, defaults::kDropProb, 1, 100},
    {"Preferences\\Cops", "JailCard", &CVTrixDoc::m_nJailCard, -1, defaults::kJailCard, 1, 100},
    {"Preferences", "ShowMessages", &CVTrixDoc::m_bShowMessages, defaults::kShowMessages,
     defaults::kShowMessages, 0, 1},
    {"Preferences", "MaxDragDrop", &CVTrixDoc::m_bMaxDragDrop, defaults::kMaxDragDrop, defaults::kMaxDragDrop,
     0, 1},
    {"Preferences", "LoanMultiplier", &CVTrixDoc::m_nLoanMultiplier, defaults::kLoanMultiplier,
     defaults::kLoanMultiplier, kAnyLo, kAnyHi},
    {"Preferences", "MinLoanAmount", &CVTrixDoc::m_nMinLoanAmount, defaults::kMinLoanAmount,
     defaults::kMinLoanAmount, kAnyLo, kAnyHi},
};
inline constexpr std::size_t kNumNumberPreferences = std::size(kNumberPreferences);

// One entry of a drug's section ("Preferences\\Drugs\\Drug0" to "...Drug11"): a text or a
// number of its DrugType row. The numbers take any whole number; Cheap and Expensive are flags.
struct DrugPreference {
  const char* entry;
  std::string DrugType::*text;  // a text entry, missing: empty
  int DrugType::*number;        // or a number entry
  int unset;                    // what a missing number reads as
  // A row whose every such entry reads as missing has nothing of its own and takes the
  // built-in row whole; the crash and spike flags never count.
  bool ownsRow;
};

// The entries of a drug's section, in the order the profile is read and written.
inline constexpr DrugPreference kDrugPreferences[] = {
    {"Name", &DrugType::Name, nullptr, 0, true},
    {"MinPrice", nullptr, &DrugType::MinPrice, -1, true},
    {"MaxPrice", nullptr, &DrugType::MaxPrice, -1, true},
    {"Cheap", nullptr, &DrugType::Cheap, 0, false},
    {"Expensive", nullptr, &DrugType::Expensive, 0, false},
    {"CheapStr", &DrugType::CheapStr, nullptr, 0, true},
};
inline constexpr std::size_t kNumDrugPreferences = std::size(kDrugPreferences);

// The profile section of drug i (0 to 11).
std::string DrugSection(int drug);

// The police entries in the order the Options check them. The first refused one is the one
// reported, so of several wrong values every screen names the same: Cop Damage first, the base
// escape chance only fifth, in the order the handheld numbered its controls.
inline constexpr std::string_view kCopsReadOrder[] = {"Damage",     "DeputyEscape", "DeputyHit", "DropProb",
                                                      "EscapeProb", "HitProb",      "JailCard",  "Toughness"};

// The row of the table with this entry name; null when there is none.
const NumberPreference* FindNumberPreference(std::string_view entry);
const DrugPreference* FindDrugPreference(std::string_view entry);

}  // namespace vtrix
