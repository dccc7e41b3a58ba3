/*
 * Line views hold references into the document's arrays, so AddUnitsAtPrice and RemoveUnits write
 * straight into the drug or gun entry; drugs take room 1 and no total, guns their catalogue Space
 * and m_nGuns.
 */
#include "CarriedGoods.h"

#include <algorithm>
#include <cstdint>

#include "SafeMath.h"
#include "VTrixDoc.h"

namespace vtrix {

CarriedLine DrugLine(CVTrixDoc& doc, int drug) {
  return {doc.m_nDrugQty[drug], doc.m_nDrugAvgPrice[drug], 1, nullptr};
}

CarriedLine GunLine(CVTrixDoc& doc, int gun) {
  return {doc.m_nGunQty[gun], doc.m_nGunAvgPrice[gun], doc.m_arrGuns[gun].Space, &doc.m_nGuns};
}

void AddUnitsAtPrice(CVTrixDoc& doc, const CarriedLine& line, int n, int price) {
  const std::int64_t cost = std::int64_t{price} * n;
  const std::int64_t qty = line.qty;
  doc.m_nCash = ClampInt(doc.m_nCash - cost);
  doc.StoreNetWorth();
  // Computed before the count grows: 10 carried at 50 plus 5 bought at 80 gives (400 + 500) / 15 =
  // 60.
  line.avgPrice = Div(cost + qty * line.avgPrice, qty + n);
  line.qty = Add(line.qty, n);
  if (line.total) *line.total = Add(*line.total, n);
  doc.m_nCoatUsed = Add(doc.m_nCoatUsed, Mul(line.space, n));
}

int RemoveUnits(CVTrixDoc& doc, const CarriedLine& line, int n) {
  n = std::clamp(n, 0, std::max(line.qty, 0));
  line.qty -= n;
  if (line.total) *line.total = Sub(*line.total, n);
  doc.m_nCoatUsed = Sub(doc.m_nCoatUsed, Mul(line.space, n));
  if (line.qty <= 0) {
    line.qty = 0;
    line.avgPrice = 0;
  }
  return n;
}

}  // namespace vtrix
