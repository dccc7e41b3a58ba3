/*
 * Keeps the Options sheet's values in a working copy whose numbers sit by their row's position in
 * kNumberPreferences. The copy is filled from the document, edited by parsing a screen's texts,
 * and written back by Apply.
 */
#include "PreferencesEdit.h"

namespace vtrix {

namespace {

std::size_t RowIndex(const NumberPreference& row) {
  // The position comes from the row's address, so the row must be an element of kNumberPreferences
  // itself, not a copy of one.
  return static_cast<std::size_t>(&row - kNumberPreferences);
}

const NumberPreference& RowOf(int CVTrixDoc::*member) {
  for (const NumberPreference& row : kNumberPreferences)
    if (row.member == member) return row;
  return kNumberPreferences[0];  // not reached: every member the sheet edits has its row
}

}  // namespace

PreferencesEdit PreferencesEdit::FromDocument(const CVTrixDoc& doc) {
  PreferencesEdit e;
  e.m_arrDrugs = doc.m_arrDrugs;
  // Slot i holds the member named by row i; for example, m_values[0] is m_nEscapeProb.
  for (std::size_t i = 0; i < kNumNumberPreferences; ++i) e.m_values[i] = doc.*kNumberPreferences[i].member;
  return e;
}

void PreferencesEdit::Apply(CVTrixDoc& doc) const {
  doc.m_arrDrugs = m_arrDrugs;
  for (std::size_t i = 0; i < kNumNumberPreferences; ++i) doc.*kNumberPreferences[i].member = m_values[i];
  // The document is updated first, because SavePreferences writes the document's members.
  doc.SavePreferences();
}

int& PreferencesEdit::Value(const NumberPreference& row) { return m_values[RowIndex(row)]; }
int PreferencesEdit::Value(const NumberPreference& row) const { return m_values[RowIndex(row)]; }
int& PreferencesEdit::Value(int CVTrixDoc::*member) { return Value(RowOf(member)); }
int PreferencesEdit::Value(int CVTrixDoc::*member) const { return Value(RowOf(member)); }

std::optional<Refusal> ReadNumberEntries(const NumberEntries& entries, PreferencesEdit& edit) {
  for (const auto& [row, text] : entries) {
    const std::optional<int> value = ParseWholeNumber(text);
    if (!value) return Refusal{row->entry, NotWholeNumberMessage()};
    // Both ends count: "8" is taken for DeputyHit's 1..8 and "9" is refused. Entries already
    // stored stay in edit.
    if (*value < row->lo || *value > row->hi) return Refusal{row->entry, OutOfRangeMessage(row->lo, row->hi)};
    edit.Value(*row) = *value;
  }
  return std::nullopt;
}

std::optional<Refusal> ReadDrugEntries(const DrugEntries& entries, DrugType& row) {
  for (const auto& [e, text] : entries) {
    if (e->text) {
      // Texts are stored without a test, so only a number entry can be refused.
      row.*e->text = text;
      continue;
    }
    const std::optional<int> value = ParseWholeNumber(text);
    if (!value) return Refusal{e->entry, NotWholeNumberMessage()};
    // No range test here: any whole number that ParseWholeNumber gives, negative included, goes
    // into the row.
    row.*e->number = *value;
  }
  return std::nullopt;
}

}  // namespace vtrix
