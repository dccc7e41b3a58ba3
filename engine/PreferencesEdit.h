#pragma once
// The Options sheet's working copy of the editable preferences, and the rules by which its
// pages read their entries. The sheet only shows these values and hands the texts of its
// controls to the readers below; nothing reaches the document before Apply.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "AmountQuestion.h"
#include "Preferences.h"
#include "VTrixDoc.h"
#include "WholeNumber.h"

namespace vtrix {

// An entry that was refused: its place on the page and the message that tells the player why.
struct Refusal {
  int field;  // a CopField, GameField or DrugField
  std::string message;
};

// Every value the Options sheet edits: the whole drug table, and the numbers of the Cops and
// Game pages by their rows of kNumberPreferences.
struct PreferencesEdit {
  std::array<DrugType, kNumDrugs> m_arrDrugs{};
  std::array<int, kNumNumberPreferences> m_values{};

  // A copy of the document's current values.
  static PreferencesEdit FromDocument(const CVTrixDoc& doc);

  // Writes every value back into the document, changed or not, then stores them all in the
  // profile with SavePreferences. The running game uses them from the next rule it applies.
  void Apply(CVTrixDoc& doc) const;

  // The value that goes into this member of the document.
  int& Value(int CVTrixDoc::*member);
  int Value(int CVTrixDoc::*member) const;
  int& Cop(CopField field);
  int Cop(CopField field) const;
};

// The sheet's number fields are read with ParseWholeNumber (WholeNumber.h): spaces and tabs
// around the number.

// The messages of a refused number entry are the amount dialogs' own (AmountQuestion.h).

// What the controls of a page show, one text a field (indexed by the page's field enum): an
// edit box its text, a check box "1" when checked and "0" when not.
template <std::size_t N>
using PageTexts = std::array<std::string, N>;
using CopTexts = PageTexts<kNumCopFields>;
using GameTexts = PageTexts<kNumGameFields>;
using DrugTexts = PageTexts<kNumDrugFields>;

// The texts that show edit's values on the Cops or the Game page.
CopTexts CopEntriesOf(const PreferencesEdit& edit);
GameTexts GameEntriesOf(const PreferencesEdit& edit);

// Reads a page's texts into edit in the page's reading order. Each value is checked right after
// it is read; the first one that is not a whole number or lies outside its range stops the
// reading and is returned. Values read before it have been stored into edit, the later ones are
// left as they were.
std::optional<Refusal> ReadCopEntries(const CopTexts& texts, PreferencesEdit& edit);
std::optional<Refusal> ReadGameEntries(const GameTexts& texts, PreferencesEdit& edit);

// The texts that show one drug row on the Drugs page.
DrugTexts DrugEntriesOf(const DrugType& row);

// Stores the Drugs page's texts into row in the page's reading order (the flags, the cheap
// text, the maximum price, the minimum price, the name). A price that is not a whole number
// stops the reading and is returned: the fields read before it are stored, the later ones
// keep the row's earlier values. The prices take any whole number, without a range.
std::optional<Refusal> ReadDrugEntries(const DrugTexts& texts, DrugType& row);

}  // namespace vtrix
