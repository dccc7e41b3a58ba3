#pragma once
// What a saved game holds, listed once. The file's layout, the copy a load checks whole before
// any of it reaches the document, and every comparison of two games' states are made from the
// lists below, so a figure added to the game is added to all of them or to none.
#include <string>

#include "VTrixDoc.h"

// The figures in file order, each as X(name, the document's member it mirrors): for each drug
// its four, for each gun its two, then the single figures. The money figures are also the ones
// a visit to the bank starts from.
#define VTRIX_SAVED_PER_DRUG(X)                                                    \
  X(drugQty, m_nDrugQty) X(drugAvgPrice, m_nDrugAvgPrice) X(drugPrice, m_nDrugPrice) \
  X(drugEvent, m_nDrugEvent)
#define VTRIX_SAVED_PER_GUN(X) X(gunQty, m_nGunQty) X(gunAvgPrice, m_nGunAvgPrice)
#define VTRIX_SAVED_MONEY(X) \
  X(cash, m_nCash) X(debt, m_nDebt) X(bank, m_nBank) X(netWorth, m_nNetWorth)
#define VTRIX_SAVED_SINGLE(X)                                                                \
  X(guns, m_nGuns) VTRIX_SAVED_MONEY(X) X(coatSize, m_nCoatSize) X(coatUsed, m_nCoatUsed)    \
  X(health, m_nHealth) X(day, m_nDay) X(location, m_nLocation) X(canBorrow, m_bCanBorrow)  \
  X(canBuyGun, m_bCanBuyGun)

namespace vtrix {

// A game's state as a file holds it: its figures, and the message log beside them.
struct SavedGame {
#define VTRIX_SAVED_FIELD(name, member) decltype(CVTrixDoc::member) name{};
  VTRIX_SAVED_PER_DRUG(VTRIX_SAVED_FIELD)
  VTRIX_SAVED_PER_GUN(VTRIX_SAVED_FIELD)
  VTRIX_SAVED_SINGLE(VTRIX_SAVED_FIELD)
#undef VTRIX_SAVED_FIELD
  std::string log;

  bool operator==(const SavedGame&) const = default;

  // The document's figures, with the log as the host keeps it.
  static SavedGame FromDoc(const CVTrixDoc& doc, std::string log);
  // The figures into the document; the log is the host's to take.
  void ToDoc(CVTrixDoc& doc) const;
};

// Every figure of a game in file order, as visit(name, index, value): index is the drug's or
// the gun's, -1 for a single figure. Game is SavedGame or const SavedGame.
template <typename Game, typename Visit>
void ForEachFigure(Game& g, Visit&& visit) {
#define VTRIX_SAVED_VISIT_AT(name, member) visit(#name, at, g.name[at]);
#define VTRIX_SAVED_VISIT(name, member) visit(#name, -1, g.name);
  for (int at = 0; at < kNumDrugs; ++at) {
    VTRIX_SAVED_PER_DRUG(VTRIX_SAVED_VISIT_AT)
  }
  for (int at = 0; at < kNumGuns; ++at) {
    VTRIX_SAVED_PER_GUN(VTRIX_SAVED_VISIT_AT)
  }
  VTRIX_SAVED_SINGLE(VTRIX_SAVED_VISIT)
#undef VTRIX_SAVED_VISIT_AT
#undef VTRIX_SAVED_VISIT
}

}  // namespace vtrix
