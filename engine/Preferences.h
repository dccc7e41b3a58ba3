#pragma once
// The preferences the Options sheet edits, one row each: where the profile keeps it, what the
// document holds it in, what it is when nothing is stored, and which page and control edit it
// with the values they accept. Loading, saving, the sheet's working copy and its pages all run
// over these rows, so a new preference is a row here, a member of the document and a control
// on its page.
#include <array>
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "VTrixDoc.h"

namespace vtrix {

// The Options sheet's pages, in tab order.
enum class OptionsPage { Drugs, Cops, Game };

// The police values of the Cops page, in the order the page shows them.
enum class CopField { EscapeProb, DeputyEscape, HitProb, DeputyHit, DropProb, JailCard, Toughness, Damage };
constexpr int kNumCopFields = 8;

// The Game page's fields, in the order the page shows them.
enum class GameField { ShowMessages, MaxDragDrop, LoanMultiplier, MinLoanAmount };
constexpr int kNumGameFields = 4;

// The Drugs page's fields of one row, in the order the page shows them.
enum class DrugField { Cheap, Expensive, CheapStr, MaxPrice, MinPrice, Name };
constexpr int kNumDrugFields = 6;

// How a page shows a value: a check box holds 0 or 1, an edit box any text.
enum class ControlKind { Check, Edit };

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
  OptionsPage page;
  int field;            // its place on the page: a CopField or GameField
  const char* control;  // the object name of its control on the page; an edit takes digits only
  ControlKind kind;
  int readRank;         // the page reads its controls in rising rank; the first refused stops it
  int lo, hi;           // what the page accepts, both ends included
};

// Every number preference, in the order the profile is read and written. The Cops page reads
// its values in the order of their controls' numbers on the handheld (Cop Damage first, the
// base escape chance only fifth), so that of several wrong values the same one is reported.
inline constexpr NumberPreference kNumberPreferences[] = {
    {"Preferences\\Cops", "EscapeProb", &CVTrixDoc::m_nEscapeProb, -1, 70, OptionsPage::Cops,
     static_cast<int>(CopField::EscapeProb), "editEscapeProb", ControlKind::Edit, 5, 1, 100},
    {"Preferences\\Cops", "DeputyEscape", &CVTrixDoc::m_nDeputyEscape, -1, 2, OptionsPage::Cops,
     static_cast<int>(CopField::DeputyEscape), "editDeputyEscape", ControlKind::Edit, 2, 1, 8},
    {"Preferences\\Cops", "HitProb", &CVTrixDoc::m_nHitProb, -1, 65, OptionsPage::Cops,
     static_cast<int>(CopField::HitProb), "editHitProb", ControlKind::Edit, 6, 1, 100},
    {"Preferences\\Cops", "DeputyHit", &CVTrixDoc::m_nDeputyHit, -1, 2, OptionsPage::Cops,
     static_cast<int>(CopField::DeputyHit), "editDeputyHit", ControlKind::Edit, 3, 1, 8},
    {"Preferences\\Cops", "Damage", &CVTrixDoc::m_nCopDamage, -1, 5, OptionsPage::Cops,
     static_cast<int>(CopField::Damage), "editCopDamage", ControlKind::Edit, 1, 1, 10},
    {"Preferences\\Cops", "Toughness", &CVTrixDoc::m_nCopToughness, -1, 2, OptionsPage::Cops,
     static_cast<int>(CopField::Toughness), "editCopToughness", ControlKind::Edit, 8, 1, 8},
    {"Preferences\\Cops", "DropProb", &CVTrixDoc::m_nDropProb, -1, 30, OptionsPage::Cops,
     static_cast<int>(CopField::DropProb), "editDropProb", ControlKind::Edit, 4, 1, 100},
    {"Preferences\\Cops", "JailCard", &CVTrixDoc::m_nJailCard, -1, 10, OptionsPage::Cops,
     static_cast<int>(CopField::JailCard), "editJailCard", ControlKind::Edit, 7, 1, 100},
    {"Preferences", "ShowMessages", &CVTrixDoc::m_bShowMessages, 1, 1, OptionsPage::Game,
     static_cast<int>(GameField::ShowMessages), "checkShowMessages", ControlKind::Check, 1, 0, 1},
    {"Preferences", "MaxDragDrop", &CVTrixDoc::m_bMaxDragDrop, 1, 1, OptionsPage::Game,
     static_cast<int>(GameField::MaxDragDrop), "checkMaxDragDrop", ControlKind::Check, 2, 0, 1},
    {"Preferences", "LoanMultiplier", &CVTrixDoc::m_nLoanMultiplier, 4, 4, OptionsPage::Game,
     static_cast<int>(GameField::LoanMultiplier), "editLoanMultiplier", ControlKind::Edit, 3,
     kAnyLo, kAnyHi},
    {"Preferences", "MinLoanAmount", &CVTrixDoc::m_nMinLoanAmount, 5500, 5500, OptionsPage::Game,
     static_cast<int>(GameField::MinLoanAmount), "editMinLoanAmount", ControlKind::Edit, 4,
     kAnyLo, kAnyHi},
};
inline constexpr std::size_t kNumNumberPreferences = std::size(kNumberPreferences);

// One entry of a drug's section ("Preferences\\Drugs\\Drug0" to "...Drug11"): a text or a
// number of its DrugType row.
struct DrugPreference {
  const char* entry;
  std::string DrugType::*text;  // a text entry, missing: empty
  int DrugType::*number;        // or a number entry
  int unset;                    // what a missing number reads as
  // A row whose every such entry reads as missing has nothing of its own and takes the
  // built-in row whole; the crash and spike flags never count.
  bool ownsRow;
  int field;                    // its place on the Drugs page: a DrugField
  const char* control;
  ControlKind kind;
  bool digitsOnly;              // its edit takes digits only
  int readRank;
};

// The entries of a drug's section, in the order the profile is read and written. The page
// reads the flags first and the name last: a refused price keeps the fields read before it.
inline constexpr DrugPreference kDrugPreferences[] = {
    {"Name", &DrugType::Name, nullptr, 0, true, static_cast<int>(DrugField::Name), "editName",
     ControlKind::Edit, false, 6},
    {"MinPrice", nullptr, &DrugType::MinPrice, -1, true, static_cast<int>(DrugField::MinPrice),
     "editMinPrice", ControlKind::Edit, true, 5},
    {"MaxPrice", nullptr, &DrugType::MaxPrice, -1, true, static_cast<int>(DrugField::MaxPrice),
     "editMaxPrice", ControlKind::Edit, false, 4},
    {"Cheap", nullptr, &DrugType::Cheap, 0, false, static_cast<int>(DrugField::Cheap), "checkCheap",
     ControlKind::Check, false, 1},
    {"Expensive", nullptr, &DrugType::Expensive, 0, false, static_cast<int>(DrugField::Expensive),
     "checkExpensive", ControlKind::Check, false, 2},
    {"CheapStr", &DrugType::CheapStr, nullptr, 0, true, static_cast<int>(DrugField::CheapStr),
     "editCheapStr", ControlKind::Edit, false, 3},
};

// The profile section of drug i (0 to 11).
std::string DrugSection(int drug);

// The rows of the table that a page shows (Cops or Game), in the order the page reads them.
std::vector<const NumberPreference*> PageReadOrder(OptionsPage page);

// The row of the table at a place on a page (Cops or Game).
const NumberPreference& PageRow(OptionsPage page, int field);

}  // namespace vtrix
