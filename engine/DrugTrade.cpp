/*
 * Turns the document's drug arrays and cash into market rows, labels and amount questions, and
 * carries out buys, sales and drops one drug index at a time. Each function taking a drug index
 * rejects one outside the catalogue before it reads any array. Quantity, average price and coat
 * change only through AddUnitsAtPrice and RemoveUnits. Sales add their payment and store the net
 * worth here, and drops are followed by the police's look.
 */
#include "DrugTrade.h"

#include <algorithm>
#include <cstdint>

#include "CarriedGoods.h"
#include "GameSounds.h"
#include "RandomRange.h"
#include "SafeMath.h"
#include "ShownNames.h"
#include "Translate.h"
#include "VTrixDoc.h"

namespace vtrix {

namespace {

// Bounds every index before it reaches m_nDrugQty, m_nDrugPrice or m_nDrugAvgPrice, where a
// negative or too-large index would read past the arrays.
bool ValidDrug(int drug) { return drug >= 0 && drug < kNumDrugs; }

}  // namespace

std::vector<DrugRow> DrugsForSaleRows(const CVTrixDoc& doc) {
  std::vector<DrugRow> rows;
  for (int i = 0; i < kNumDrugs; ++i) {
    // A price of 0 marks a drug missing from today's market, so it gets no row, and its qty column
    // stays empty.
    if (doc.m_nDrugPrice[i] != 0)
      rows.push_back({ShownDrugName(doc, i), {}, std::to_string(doc.m_nDrugPrice[i])});
  }
  return rows;
}

std::vector<DrugRow> CarriedDrugRows(const CVTrixDoc& doc) {
  std::vector<DrugRow> rows;
  for (int i = 0; i < kNumDrugs; ++i) {
    if (doc.m_nDrugQty[i] != 0)
      rows.push_back({ShownDrugName(doc, i), std::to_string(doc.m_nDrugQty[i]),
                      std::to_string(doc.m_nDrugAvgPrice[i])});
  }
  return rows;
}

std::string CashLabel(const CVTrixDoc& doc) {
  // TRANSLATORS: %1 is the cash, in dollars.
  return Fill(Tr("Cash $%1"), std::to_string(doc.m_nCash));
}

std::string CoatLabel(const CVTrixDoc& doc) {
  // TRANSLATORS: the trenchcoat: %1 units carried of the %2 it holds.
  return Fill(Tr("Coat (%1/%2)"), std::to_string(doc.m_nCoatUsed), std::to_string(doc.m_nCoatSize));
}

// When two drugs show under one name, commands act on the lower index, while ForSaleRowColour,
// through FindDrugLast, colours the row by the higher one.
int FindDrugFirst(const CVTrixDoc& doc, const std::string& name) {
  for (int i = 0; i < kNumDrugs; ++i)
    if (ShownDrugName(doc, i) == name) return i;
  return -1;
}

int FindDrugLast(const CVTrixDoc& doc, const std::string& name) {
  for (int i = kNumDrugs - 1; i >= 0; --i)
    if (ShownDrugName(doc, i) == name) return i;
  return -1;
}

RowColour ForSaleRowColour(const CVTrixDoc& doc, const std::string& name) {
  const int i = FindDrugLast(doc, name);
  if (i < 0) return RowColour::Normal;
  // Only event codes 1 and 2 change the colour; 0 and any other value give Normal.
  switch (doc.m_nDrugEvent[i]) {
    case 1: return RowColour::Expensive;
    case 2: return RowColour::Cheap;
    default: return RowColour::Normal;
  }
}

int AffordableUnits(const CVTrixDoc& doc, int drug) {
  if (!ValidDrug(drug)) return 0;
  const int price = doc.m_nDrugPrice[drug];
  // A drug not on sale (or priced below 1 by an edited table) cannot be bought.
  if (price < 1 || doc.m_nCash < 1) return 0;
  // Whole units only: $1000 at a price of 300 gives 3, and the $100 left over buys nothing.
  return Div(doc.m_nCash, price);
}

int RoomLeft(const CVTrixDoc& doc) { return doc.FreeRoom(); }

BuyOffer OfferBuy(const CVTrixDoc& doc, int drug) {
  BuyOffer offer;
  const int afford = AffordableUnits(doc, drug);
  if (afford < 1) {
    offer.refusal = Tr(kCannotAffordDrug);
    return offer;
  }
  const int room = RoomLeft(doc);
  if (room < 1) {
    offer.refusal = Tr(kNoMoreRoom);
    return offer;
  }
  // TRANSLATORS: %1 is the drug's name.
  offer.question.title = Fill(Tr("Buying %1"), ShownDrugName(doc, drug));
  // TRANSLATORS: %1 units the cash buys, %2 units the coat still holds.
  offer.question.info = Fill(TrN("You can afford %1\nYou have enough room for %2",
                                 "You can afford %1\nYou have enough room for %2", afford),
                             std::to_string(afford), std::to_string(room));
  offer.question.prompt = Tr("How many do you buy?");
  // The question caps the amount at the smaller limit: afford 3 with room 10 lets at most 3 be
  // asked.
  offer.question.maxAmount = std::min(afford, room);
  return offer;
}

int BuyDrug(CVTrixDoc& doc, int drug, int n) {
  if (!ValidDrug(drug)) return 0;
  // Clamped again here because a caller may pass any n; a negative n stays below 1 and buys
  // nothing.
  n = std::min({n, AffordableUnits(doc, drug), RoomLeft(doc)});
  if (n < 1) return 0;
  AddUnitsAtPrice(doc, DrugLine(doc, drug), n, doc.m_nDrugPrice[drug]);
  return n;
}

AmountQuestion SellQuestion(const CVTrixDoc& doc, int drug) {
  AmountQuestion q;
  if (!ValidDrug(drug)) return q;
  // TRANSLATORS: %1 is the drug's name.
  q.title = Fill(Tr("Selling %1"), ShownDrugName(doc, drug));
  q.info = CarryingText(doc.m_nDrugQty[drug]);
  q.prompt = Tr("How many do you sell?");
  q.maxAmount = doc.m_nDrugQty[drug];
  q.price = doc.m_nDrugPrice[drug];
  q.avgPrice = doc.m_nDrugAvgPrice[drug];
  return q;
}

int SellDrug(CVTrixDoc& doc, int drug, int n) {
  if (!ValidDrug(drug)) return 0;
  // RemoveUnits returns the clamped count, so cash is paid only for the units really taken: asking
  // 10 with 4 carried pays 4 times today's price.
  n = RemoveUnits(doc, DrugLine(doc, drug), n);
  doc.m_nCash = Add(doc.m_nCash, Mul(doc.m_nDrugPrice[drug], n));
  doc.StoreNetWorth();
  // Returns what is left, not what was sold.
  return doc.m_nDrugQty[drug];
}

AmountQuestion DropQuestion(const CVTrixDoc& doc, int drug) {
  AmountQuestion q;
  if (!ValidDrug(drug)) return q;
  // TRANSLATORS: %1 is the drug's name.
  q.title = Fill(Tr("Dropping %1"), ShownDrugName(doc, drug));
  q.info.push_back('\n');  // appended: "\n" + text makes GCC 12 -O3 warn falsely
  q.info += CarryingText(doc.m_nDrugQty[drug]);
  q.prompt = Tr("How many do you drop?");
  q.maxAmount = doc.m_nDrugQty[drug];
  return q;
}

int DropUnits(CVTrixDoc& doc, int drug, int n) {
  if (!ValidDrug(drug)) return 0;
  PlayGameSound(doc.Host(), GameSound::Dump);
  RemoveUnits(doc, DrugLine(doc, drug), n);
  return doc.m_nDrugQty[drug];
}

DropOutcome PoliceLookAtDrop(CVTrixDoc& doc, int drug) {
  DropOutcome out;
  if (!ValidDrug(drug)) return out;
  out.left = doc.m_nDrugQty[drug];
  if (RandomRange(0, 100) >= doc.m_nDropProb) return out;
  out.seen = true;
  doc.StartDropChase(ShownDrugName(doc, drug));
  out.killed = doc.m_nHealth < 1;
  // Read again because staying in the chase confiscates every drug, so the count taken before the
  // look may no longer hold.
  out.left = doc.m_nDrugQty[drug];
  return out;
}

DropOutcome DropDrug(CVTrixDoc& doc, int drug, int n) {
  if (!ValidDrug(drug)) return {};
  DropUnits(doc, drug, n);
  return PoliceLookAtDrop(doc, drug);
}

int BuyDraggedMax(CVTrixDoc& doc, int drug) {
  if (!ValidDrug(drug)) return 0;
  // These are the same limits as BuyDrug's own clamp, so this buys the full maximum; a limit of 0
  // buys nothing and returns 0.
  return BuyDrug(doc, drug, std::min(AffordableUnits(doc, drug), RoomLeft(doc)));
}

int SellDraggedAll(CVTrixDoc& doc, int drug) {
  if (!ValidDrug(drug)) return 0;
  // A negative count sells none, and since RemoveUnits takes the same max(qty, 0), q equals the
  // units actually sold.
  const int q = std::max(doc.m_nDrugQty[drug], 0);
  SellDrug(doc, drug, q);
  return q;
}

}  // namespace vtrix
