#include "PreferencesEdit.h"

#include <cstdint>

namespace vtrix {

PreferencesEdit PreferencesEdit::FromDocument(const CVTrixDoc& doc) {
  PreferencesEdit e;
  e.m_arrDrugs = doc.m_arrDrugs;
  e.m_nEscapeProb = doc.m_nEscapeProb;
  e.m_nDeputyEscape = doc.m_nDeputyEscape;
  e.m_nHitProb = doc.m_nHitProb;
  e.m_nDeputyHit = doc.m_nDeputyHit;
  e.m_nCopDamage = doc.m_nCopDamage;
  e.m_nCopToughness = doc.m_nCopToughness;
  e.m_nDropProb = doc.m_nDropProb;
  e.m_nJailCard = doc.m_nJailCard;
  e.m_bShowMessages = doc.m_bShowMessages;
  e.m_bMaxDragDrop = doc.m_bMaxDragDrop;
  e.m_nLoanMultiplier = doc.m_nLoanMultiplier;
  e.m_nMinLoanAmount = doc.m_nMinLoanAmount;
  return e;
}

void PreferencesEdit::Apply(CVTrixDoc& doc) const {
  doc.m_arrDrugs = m_arrDrugs;
  doc.m_nEscapeProb = m_nEscapeProb;
  doc.m_nDeputyEscape = m_nDeputyEscape;
  doc.m_nHitProb = m_nHitProb;
  doc.m_nDeputyHit = m_nDeputyHit;
  doc.m_nCopDamage = m_nCopDamage;
  doc.m_nCopToughness = m_nCopToughness;
  doc.m_nDropProb = m_nDropProb;
  doc.m_nJailCard = m_nJailCard;
  doc.m_bShowMessages = m_bShowMessages;
  doc.m_bMaxDragDrop = m_bMaxDragDrop;
  doc.m_nLoanMultiplier = m_nLoanMultiplier;
  doc.m_nMinLoanAmount = m_nMinLoanAmount;
  doc.SavePreferences();
}

int& PreferencesEdit::Cop(CopField field) {
  switch (field) {
    case CopField::EscapeProb: return m_nEscapeProb;
    case CopField::DeputyEscape: return m_nDeputyEscape;
    case CopField::HitProb: return m_nHitProb;
    case CopField::DeputyHit: return m_nDeputyHit;
    case CopField::DropProb: return m_nDropProb;
    case CopField::JailCard: return m_nJailCard;
    case CopField::Toughness: return m_nCopToughness;
    case CopField::Damage: return m_nCopDamage;
  }
  return m_nCopDamage;  // not reached: every field is named above
}

int PreferencesEdit::Cop(CopField field) const { return const_cast<PreferencesEdit&>(*this).Cop(field); }

const std::array<CopLimit, kNumCopFields>& CopReadOrder() {
  static const std::array<CopLimit, kNumCopFields> order{{
      {CopField::Damage, 1, 10},
      {CopField::DeputyEscape, 1, 8},
      {CopField::DeputyHit, 1, 8},
      {CopField::DropProb, 1, 100},
      {CopField::EscapeProb, 1, 100},
      {CopField::HitProb, 1, 100},
      {CopField::JailCard, 1, 100},
      {CopField::Toughness, 1, 8},
  }};
  return order;
}


std::array<std::string, kNumCopFields> CopEntriesOf(const PreferencesEdit& edit) {
  std::array<std::string, kNumCopFields> texts;
  for (int i = 0; i < kNumCopFields; ++i) texts[i] = std::to_string(edit.Cop(static_cast<CopField>(i)));
  return texts;
}

std::optional<Refusal<CopField>> ReadCopEntries(const std::array<std::string, kNumCopFields>& texts,
                                                PreferencesEdit& edit) {
  for (const CopLimit& limit : CopReadOrder()) {
    std::optional<int> value = ParseWholeNumber(texts[static_cast<int>(limit.field)]);
    if (!value) return Refusal<CopField>{limit.field, NotWholeNumberMessage()};
    if (*value < limit.lo || *value > limit.hi)
      return Refusal<CopField>{limit.field, OutOfRangeMessage(limit.lo, limit.hi)};
    edit.Cop(limit.field) = *value;
  }
  return std::nullopt;
}

DrugEntries EntriesOf(const DrugType& row) {
  DrugEntries e;
  e.cheap = row.Cheap != 0;
  e.expensive = row.Expensive != 0;
  e.cheapStr = row.CheapStr;
  e.maxPrice = std::to_string(row.MaxPrice);
  e.minPrice = std::to_string(row.MinPrice);
  e.name = row.Name;
  return e;
}

std::optional<Refusal<DrugField>> ReadDrugEntries(const DrugEntries& entries, DrugType& row) {
  row.Cheap = entries.cheap ? 1 : 0;
  row.Expensive = entries.expensive ? 1 : 0;
  row.CheapStr = entries.cheapStr;
  std::optional<int> maxPrice = ParseWholeNumber(entries.maxPrice);
  if (!maxPrice) return Refusal<DrugField>{DrugField::MaxPrice, NotWholeNumberMessage()};
  row.MaxPrice = *maxPrice;
  std::optional<int> minPrice = ParseWholeNumber(entries.minPrice);
  if (!minPrice) return Refusal<DrugField>{DrugField::MinPrice, NotWholeNumberMessage()};
  row.MinPrice = *minPrice;
  row.Name = entries.name;
  return std::nullopt;
}

GameEntries GameEntriesOf(const PreferencesEdit& edit) {
  GameEntries e;
  e.showMessages = edit.m_bShowMessages != 0;
  e.maxDragDrop = edit.m_bMaxDragDrop != 0;
  e.loanMultiplier = std::to_string(edit.m_nLoanMultiplier);
  e.minLoanAmount = std::to_string(edit.m_nMinLoanAmount);
  return e;
}

std::optional<Refusal<GameField>> ReadGameEntries(const GameEntries& entries, PreferencesEdit& edit) {
  edit.m_bShowMessages = entries.showMessages ? 1 : 0;
  edit.m_bMaxDragDrop = entries.maxDragDrop ? 1 : 0;
  std::optional<int> multiplier = ParseWholeNumber(entries.loanMultiplier);
  if (!multiplier) return Refusal<GameField>{GameField::LoanMultiplier, NotWholeNumberMessage()};
  edit.m_nLoanMultiplier = *multiplier;
  std::optional<int> minLoan = ParseWholeNumber(entries.minLoanAmount);
  if (!minLoan) return Refusal<GameField>{GameField::MinLoanAmount, NotWholeNumberMessage()};
  edit.m_nMinLoanAmount = *minLoan;
  return std::nullopt;
}

}  // namespace vtrix
