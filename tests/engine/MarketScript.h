#pragma once
// Scripted draws of a whole quiet market, for tests whose subject comes before the prices.
#include "TestSupport.h"
#include "VTrixDoc.h"

namespace vtrix_test {

// A day without special events at `district`: the fewest drugs the district offers, drugs
// 0, 1, 2... each at its lowest price.
inline void QuietMarket(Draws& draws, const CVTrixDoc& doc, int district) {
  draws.Then(0, 100, 99).Then(0, 100, 99).Then(0, 100, 99);
  const District& where = doc.m_arrDistricts[district];
  draws.Then(where.MinDrugs, where.MaxDrugs, where.MinDrugs);
  for (int i = 0; i < where.MinDrugs; ++i) {
    const DrugType& drug = doc.m_arrDrugs[i];
    draws.Then(0, kNumDrugs, i).Then(drug.MinPrice, drug.MaxPrice, drug.MinPrice);
  }
}

}  // namespace vtrix_test
