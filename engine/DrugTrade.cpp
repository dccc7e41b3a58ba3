#include "DrugTrade.h"

#include <algorithm>
#include <cstdint>

#include "CarriedGoods.h"
#include "GameSounds.h"
#include "RandomRange.h"
#include "SafeMath.h"
#include "VTrixDoc.h"

namespace vtrix {

namespace {

bool ValidDrug(int drug) { return drug >= 0 && drug < kNumDrugs; }

// A format holding "%%" and one "%s": "%%" becomes "%", "%s" becomes the name as it is.
// Anything else is copied unchanged, so no part of the name is ever read as a format.
std::string PutName(const std::string& format, const std::string& name) {
  std::string out;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '%' && i + 1 < format.size()) {
      if (format[i + 1] == '%') {
        out += '%';
        ++i;
        continue;
      }
      if (format[i + 1] == 's') {
        out += name;
        ++i;
        continue;
      }
    }
    out += format[i];
  }
  return out;
}

}  // namespace

std::vector<DrugRow> DrugsForSaleRows(const CVTrixDoc& doc) {
  std::vector<DrugRow> rows;
  for (int i = 0; i < kNumDrugs; ++i) {
    if (doc.m_nDrugPrice[i] != 0)
      rows.push_back({doc.m_arrDrugs[i].Name, {}, std::to_string(doc.m_nDrugPrice[i])});
  }
  return rows;
}

std::vector<DrugRow> CarriedDrugRows(const CVTrixDoc& doc) {
  std::vector<DrugRow> rows;
  for (int i = 0; i < kNumDrugs; ++i) {
    if (doc.m_nDrugQty[i] != 0)
      rows.push_back({doc.m_arrDrugs[i].Name, std::to_string(doc.m_nDrugQty[i]),
                      std::to_string(doc.m_nDrugAvgPrice[i])});
  }
  return rows;
}

std::string CashLabel(const CVTrixDoc& doc) { return "Cash $" + std::to_string(doc.m_nCash); }

std::string CoatLabel(const CVTrixDoc& doc) {
  return "Coat (" + std::to_string(doc.m_nCoatUsed) + "/" + std::to_string(doc.m_nCoatSize) + ")";
}

int FindDrugFirst(const CVTrixDoc& doc, const std::string& name) {
  for (int i = 0; i < kNumDrugs; ++i)
    if (doc.m_arrDrugs[i].Name == name) return i;
  return -1;
}

int FindDrugLast(const CVTrixDoc& doc, const std::string& name) {
  for (int i = kNumDrugs - 1; i >= 0; --i)
    if (doc.m_arrDrugs[i].Name == name) return i;
  return -1;
}

RowColour ForSaleRowColour(const CVTrixDoc& doc, const std::string& name) {
  const int i = FindDrugLast(doc, name);
  if (i < 0) return RowColour::Normal;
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
  return Div(doc.m_nCash, price);
}

int RoomLeft(const CVTrixDoc& doc) { return doc.FreeRoom(); }

BuyOffer OfferBuy(const CVTrixDoc& doc, int drug) {
  BuyOffer offer;
  const int afford = AffordableUnits(doc, drug);
  if (afford < 1) {
    offer.refusal = kCannotAffordDrug;
    return offer;
  }
  const int room = RoomLeft(doc);
  if (room < 1) {
    offer.refusal = kNoMoreRoom;
    return offer;
  }
  offer.question.title = "Buying " + doc.m_arrDrugs[drug].Name;
  offer.question.info = "You can afford " + std::to_string(afford) + "\nYou have enough room for " +
                        std::to_string(room);
  offer.question.prompt = "How many do you buy?";
  offer.question.maxAmount = std::min(afford, room);
  return offer;
}

int BuyDrug(CVTrixDoc& doc, int drug, int n) {
  if (!ValidDrug(drug)) return 0;
  n = std::min({n, AffordableUnits(doc, drug), RoomLeft(doc)});
  if (n < 1) return 0;
  AddUnitsAtPrice(doc, DrugLine(doc, drug), n, doc.m_nDrugPrice[drug]);
  return n;
}

AmountQuestion SellQuestion(const CVTrixDoc& doc, int drug) {
  AmountQuestion q;
  if (!ValidDrug(drug)) return q;
  q.title = "Selling " + doc.m_arrDrugs[drug].Name;
  q.info = "You are carrying " + std::to_string(doc.m_nDrugQty[drug]);
  q.prompt = "How many do you sell?";
  q.maxAmount = doc.m_nDrugQty[drug];
  q.price = doc.m_nDrugPrice[drug];
  q.avgPrice = doc.m_nDrugAvgPrice[drug];
  return q;
}

int SellDrug(CVTrixDoc& doc, int drug, int n) {
  if (!ValidDrug(drug)) return 0;
  n = RemoveUnits(doc, DrugLine(doc, drug), n);
  doc.m_nCash = Add(doc.m_nCash, Mul(doc.m_nDrugPrice[drug], n));
  doc.StoreNetWorth();
  return doc.m_nDrugQty[drug];
}

AmountQuestion DropQuestion(const CVTrixDoc& doc, int drug) {
  AmountQuestion q;
  if (!ValidDrug(drug)) return q;
  q.title = "Dropping " + doc.m_arrDrugs[drug].Name;
  q.info = "\nYou are carrying " + std::to_string(doc.m_nDrugQty[drug]);
  q.prompt = "How many do you drop?";
  q.maxAmount = doc.m_nDrugQty[drug];
  return q;
}

std::string DropChaseTextOne(const std::string& drugName) {
  return PutName("Officer %%s spots you dropping %s, and chases you!", drugName);
}

std::string DropChaseTextMany(const std::string& drugName) {
  return PutName("Officer %%s and %%d of his deputies spot you dropping %s, and chase you!",
                 drugName);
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
  const std::string name = doc.m_arrDrugs[drug].Name;
  doc.StartCopChase(DropChaseTextOne(name), DropChaseTextMany(name));
  out.killed = doc.m_nHealth < 1;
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
  return BuyDrug(doc, drug, std::min(AffordableUnits(doc, drug), RoomLeft(doc)));
}

int SellDraggedAll(CVTrixDoc& doc, int drug) {
  if (!ValidDrug(drug)) return 0;
  const int q = std::max(doc.m_nDrugQty[drug], 0);
  SellDrug(doc, drug, q);
  return q;
}

}  // namespace vtrix
