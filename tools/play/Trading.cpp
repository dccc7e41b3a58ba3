/*
 * Holds the trading moves shared by the players without screens. CheapestDrug weighs each price
 * against its range, SellAtProfit sells through SellDrug, and PlainPlayer::PlayDay uses both on
 * each day.
 */
#include "Trading.h"

#include "DrugTrade.h"

namespace vtrix::play {

int CheapestDrug(const CVTrixDoc& doc, PriceRatio limit, const std::array<bool, kNumDrugs>& skip) {
  int best = -1;
  PriceRatio bestRatio = limit;
  for (int i = 0; i < kNumDrugs; ++i) {
    const int price = doc.m_nDrugPrice[i];
    if (skip[i] || price < 1 || price > doc.m_nCash) continue;
    const DrugType& drug = doc.m_arrDrugs[i];
    const std::int64_t twiceMiddle = std::int64_t{drug.MinPrice} + drug.MaxPrice;
    if (twiceMiddle <= 0) continue;
    // The price is doubled rather than the middle halved, so the ratio stays whole. For example,
    // price 50 in a 20..100 range gives 100/120, which is below 1.
    const PriceRatio ratio{2 * std::int64_t{price}, twiceMiddle};
    if (ratio < bestRatio) {
      best = i;
      bestRatio = ratio;
    }
  }
  return best;
}

void SellAtProfit(CVTrixDoc& doc, bool everything) {
  for (int i = 0; i < kNumDrugs; ++i) {
    if (doc.m_nDrugQty[i] < 1 || doc.m_nDrugPrice[i] < 1) continue;
    if (everything || doc.m_nDrugPrice[i] > doc.m_nDrugAvgPrice[i])
      SellDrug(doc, i, doc.m_nDrugQty[i]);
  }
}

void PlainPlayer::PlayDay(CGameSession& session) {
  CVTrixDoc& doc = session.Doc();
  SellAtProfit(doc, true);
  if (session.IsLastDay()) return;
  // A limit of 1/1 passes only drugs priced under the middle of their range.
  const int best = CheapestDrug(doc, PriceRatio{1, 1});
  if (best >= 0) BuyDraggedMax(doc, best);
}

}  // namespace vtrix::play
