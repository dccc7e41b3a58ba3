#pragma once
// The Options sheet's working copy of the editable preferences, and the rules by which its
// pages read their entries. The sheet only shows these values and hands the texts of its
// controls to the readers below; nothing reaches the document before Apply.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "AmountQuestion.h"
#include "VTrixDoc.h"
#include "WholeNumber.h"

namespace vtrix {

// The police values of the Cops page, in the order the page shows them.
enum class CopField { EscapeProb, DeputyEscape, HitProb, DeputyHit, DropProb, JailCard, Toughness, Damage };
constexpr int kNumCopFields = 8;

// The Drugs page's fields of one row, in the order the page reads them.
enum class DrugField { Cheap, Expensive, CheapStr, MaxPrice, MinPrice, Name };

// The Game page's fields, in the order the page reads them.
enum class GameField { ShowMessages, MaxDragDrop, LoanMultiplier, MinLoanAmount };

// An entry that was refused, and the message that tells the player why.
template <class Field>
struct Refusal {
  Field field;
  std::string message;
};

// Every value the Options sheet edits, named as the document names them.
struct PreferencesEdit {
  std::array<DrugType, kNumDrugs> m_arrDrugs{};
  int m_nEscapeProb = 0;
  int m_nDeputyEscape = 0;
  int m_nHitProb = 0;
  int m_nDeputyHit = 0;
  int m_nCopDamage = 0;
  int m_nCopToughness = 0;
  int m_nDropProb = 0;
  int m_nJailCard = 0;
  int m_bShowMessages = 0;
  int m_bMaxDragDrop = 0;
  int m_nLoanMultiplier = 0;
  int m_nMinLoanAmount = 0;

  // A copy of the document's current values: the whole drug table, the police tuning and the
  // four game options.
  static PreferencesEdit FromDocument(const CVTrixDoc& doc);

  // Writes every value back into the document, changed or not, then stores them all in the
  // profile with SavePreferences. The running game uses them from the next rule it applies.
  void Apply(CVTrixDoc& doc) const;

  int& Cop(CopField field);
  int Cop(CopField field) const;
};

// A Cops page value and the range it must lie in (both ends included).
struct CopLimit {
  CopField field;
  int lo;
  int hi;
};

// The Cops page's fields in the order they are read and checked: Damage first, the base
// escape chance only fifth. When several entries are wrong, the first of this order is the
// one reported.
const std::array<CopLimit, kNumCopFields>& CopReadOrder();

// The sheet's number fields are read with ParseWholeNumber (WholeNumber.h): spaces and tabs
// around the number.

// The messages of a refused number entry are the amount dialogs' own (AmountQuestion.h).

// The Cops page's entries that show edit's police values, indexed by CopField.
std::array<std::string, kNumCopFields> CopEntriesOf(const PreferencesEdit& edit);

// Reads the Cops page's entries (texts indexed by CopField) in CopReadOrder into edit. Each
// value is checked right after it is read; the first one that is not a whole number or lies
// outside its range stops the reading and is returned. Values read before it have been
// stored into edit, the later ones are left as they were.
std::optional<Refusal<CopField>> ReadCopEntries(const std::array<std::string, kNumCopFields>& texts,
                                                PreferencesEdit& edit);

// What the Drugs page shows for one row.
struct DrugEntries {
  bool cheap = false;
  bool expensive = false;
  std::string cheapStr;
  std::string maxPrice;
  std::string minPrice;
  std::string name;
};

// The entries that show row.
DrugEntries EntriesOf(const DrugType& row);

// Stores the Drugs page's entries into row in the page's reading order (the flags, the cheap
// text, the maximum price, the minimum price, the name). A price that is not a whole number
// stops the reading and is returned: the fields read before it are stored, the later ones
// keep the row's earlier values. The prices take any whole number, without a range.
std::optional<Refusal<DrugField>> ReadDrugEntries(const DrugEntries& entries, DrugType& row);

// What the Game page shows.
struct GameEntries {
  bool showMessages = false;
  bool maxDragDrop = false;
  std::string loanMultiplier;
  std::string minLoanAmount;
};

GameEntries GameEntriesOf(const PreferencesEdit& edit);

// Reads the Game page's entries into edit: the two flags, then the two numbers, which must be
// whole numbers but have no range. Stops at the first refused entry, as the readers above do.
std::optional<Refusal<GameField>> ReadGameEntries(const GameEntries& entries, PreferencesEdit& edit);

}  // namespace vtrix
