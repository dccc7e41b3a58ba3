#include "PreferencesEdit.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace vtrix {

namespace {

std::size_t RowIndex(int CVTrixDoc::*member) {
  for (std::size_t i = 0; i < kNumNumberPreferences; ++i)
    if (kNumberPreferences[i].member == member) return i;
  return 0;  // not reached: every member the sheet edits has its row
}

std::size_t RowIndex(const NumberPreference& row) {
  return static_cast<std::size_t>(&row - kNumberPreferences);
}

std::string FlagText(int value) { return value != 0 ? "1" : "0"; }

// A check box gives "1" or "0"; an edit box's text must be a whole number.
std::optional<int> EntryValue(ControlKind kind, const std::string& text) {
  if (kind == ControlKind::Check) return text == "1" ? 1 : 0;
  return ParseWholeNumber(text);
}

}  // namespace

PreferencesEdit PreferencesEdit::FromDocument(const CVTrixDoc& doc) {
  PreferencesEdit e;
  e.m_arrDrugs = doc.m_arrDrugs;
  for (std::size_t i = 0; i < kNumNumberPreferences; ++i) e.m_values[i] = doc.*kNumberPreferences[i].member;
  return e;
}

void PreferencesEdit::Apply(CVTrixDoc& doc) const {
  doc.m_arrDrugs = m_arrDrugs;
  for (std::size_t i = 0; i < kNumNumberPreferences; ++i) doc.*kNumberPreferences[i].member = m_values[i];
  doc.SavePreferences();
}

int& PreferencesEdit::Value(int CVTrixDoc::*member) { return m_values[RowIndex(member)]; }
int PreferencesEdit::Value(int CVTrixDoc::*member) const { return m_values[RowIndex(member)]; }

int& PreferencesEdit::Cop(CopField field) {
  return m_values[RowIndex(PageRow(OptionsPage::Cops, static_cast<int>(field)))];
}
int PreferencesEdit::Cop(CopField field) const {
  return m_values[RowIndex(PageRow(OptionsPage::Cops, static_cast<int>(field)))];
}


namespace {

template <std::size_t N>
PageTexts<N> PageEntriesOf(OptionsPage page, const PreferencesEdit& edit) {
  PageTexts<N> texts;
  for (const NumberPreference* row : PageReadOrder(page)) {
    const int value = edit.m_values[RowIndex(*row)];
    texts[row->field] = row->kind == ControlKind::Check ? FlagText(value) : std::to_string(value);
  }
  return texts;
}

template <std::size_t N>
std::optional<Refusal> ReadPageEntries(OptionsPage page, const PageTexts<N>& texts, PreferencesEdit& edit) {
  for (const NumberPreference* row : PageReadOrder(page)) {
    const std::optional<int> value = EntryValue(row->kind, texts[row->field]);
    if (!value) return Refusal{row->field, NotWholeNumberMessage()};
    if (*value < row->lo || *value > row->hi) return Refusal{row->field, OutOfRangeMessage(row->lo, row->hi)};
    edit.m_values[RowIndex(*row)] = *value;
  }
  return std::nullopt;
}

}  // namespace

CopTexts CopEntriesOf(const PreferencesEdit& edit) {
  return PageEntriesOf<kNumCopFields>(OptionsPage::Cops, edit);
}
GameTexts GameEntriesOf(const PreferencesEdit& edit) {
  return PageEntriesOf<kNumGameFields>(OptionsPage::Game, edit);
}
std::optional<Refusal> ReadCopEntries(const CopTexts& texts, PreferencesEdit& edit) {
  return ReadPageEntries(OptionsPage::Cops, texts, edit);
}
std::optional<Refusal> ReadGameEntries(const GameTexts& texts, PreferencesEdit& edit) {
  return ReadPageEntries(OptionsPage::Game, texts, edit);
}

DrugTexts DrugEntriesOf(const DrugType& row) {
  DrugTexts texts;
  for (const DrugPreference& e : kDrugPreferences) {
    if (e.text) texts[e.field] = row.*e.text;
    else if (e.kind == ControlKind::Check) texts[e.field] = FlagText(row.*e.number);
    else texts[e.field] = std::to_string(row.*e.number);
  }
  return texts;
}

std::optional<Refusal> ReadDrugEntries(const DrugTexts& texts, DrugType& row) {
  const DrugPreference* order[std::size(kDrugPreferences)];
  for (std::size_t i = 0; i < std::size(kDrugPreferences); ++i) order[i] = &kDrugPreferences[i];
  std::sort(std::begin(order), std::end(order),
            [](const DrugPreference* a, const DrugPreference* b) { return a->readRank < b->readRank; });
  for (const DrugPreference* e : order) {
    const std::string& text = texts[e->field];
    if (e->text) {
      row.*e->text = text;
      continue;
    }
    const std::optional<int> value = EntryValue(e->kind, text);
    if (!value) return Refusal{e->field, NotWholeNumberMessage()};
    row.*e->number = *value;
  }
  return std::nullopt;
}

}  // namespace vtrix
