#pragma once
// The Options sheet's working copy of the editable preferences, and the rules by which an
// entry typed on a screen is taken into it. A screen only shows these values and hands the
// texts of its controls to the readers below, in the order it reads them; nothing reaches the
// document before Apply.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "AmountQuestion.h"
#include "Preferences.h"
#include "VTrixDoc.h"
#include "WholeNumber.h"

namespace vtrix {

// An entry that was refused: its name in the preference table and the message that tells the
// player why.
struct Refusal {
  const char* entry;
  std::string message;
};

// Every value the Options sheet edits: the whole drug table, and the numbers by their rows of
// kNumberPreferences.
struct PreferencesEdit {
  std::array<DrugType, kNumDrugs> m_arrDrugs{};
  std::array<int, kNumNumberPreferences> m_values{};

  // A copy of the document's current values.
  static PreferencesEdit FromDocument(const CVTrixDoc& doc);

  // Writes every value back into the document, changed or not, then stores them all in the
  // profile with SavePreferences. The running game uses them from the next rule it applies.
  void Apply(CVTrixDoc& doc) const;

  // The value of a row of kNumberPreferences, or of the row that goes into this member.
  int& Value(const NumberPreference& row);
  int Value(const NumberPreference& row) const;
  int& Value(int CVTrixDoc::*member);
  int Value(int CVTrixDoc::*member) const;
};

// A screen's entries, each with the text its control shows (a check box "1" when checked and
// "0" when not), in the order the screen reads them.
using NumberEntries = std::vector<std::pair<const NumberPreference*, std::string>>;
using DrugEntries = std::vector<std::pair<const DrugPreference*, std::string>>;

// Reads the entries into edit in their order. Each is taken right after it is read, when it is
// a whole number (ParseWholeNumber: spaces and tabs around it) within its row's range; the
// first one that is not stops the reading and is returned, with the amount dialogs' own
// message. Values read before it have been stored into edit, the later ones are left as they
// were.
std::optional<Refusal> ReadNumberEntries(const NumberEntries& entries, PreferencesEdit& edit);

// Stores the entries of one drug row in their order: a text as it stands, a number when it
// is a whole number, of any size. A number that is not stops the reading and is returned: the
// entries read before it are stored, the later ones keep the row's earlier values.
std::optional<Refusal> ReadDrugEntries(const DrugEntries& entries, DrugType& row);

}  // namespace vtrix
