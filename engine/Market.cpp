// The day's market of the current district, and the way the engine tells the player things.
#include <algorithm>
#include <string>

#include "GameHost.h"
#include "RandomRange.h"
#include "SafeMath.h"
#include "ShownNames.h"
#include "Translate.h"

using vtrix::Fill;
using vtrix::ShownCheapText;
using vtrix::ShownDrugName;
using vtrix::Tr;
#include "VTrixDoc.h"

namespace {

// A spike comes in two kinds that differ only in how it is announced.
enum class Special { None, Crash, Bust, Addicts };

bool HasFlag(const DrugType& drug) { return drug.Cheap != 0 || drug.Expensive != 0; }

}  // namespace

void CVTrixDoc::SetDailyPrices() {
  m_nDrugPrice.fill(0);
  m_nDrugEvent.fill(0);
  std::array<Special, kNumDrugs> special{};
  int placed = 0;
  std::string text;

  // How many special events: all three draws are made every day.
  const int first = RandomRange(0, 100);
  const int second = RandomRange(0, 100);
  const int third = RandomRange(0, 100);
  int n = 0;
  if (first < 70) {
    n = 1;
    if (second < 40) {
      n = 2;
      if (third < 5) n = 3;
    }
  }

  // Place them on flagged drugs, one per drug. An edited table may flag fewer drugs than
  // there are events to place: placing stops once every flagged drug has its event.
  auto flaggedDrugLeft = [&] {
    for (int i = 0; i < kNumDrugs; ++i)
      if (special[i] == Special::None && HasFlag(m_arrDrugs[i])) return true;
    return false;
  };
  while (n > 0 && flaggedDrugLeft()) {
    const int e = RandomRange(0, kNumDrugs);
    if (special[e] != Special::None) continue;
    const DrugType& drug = m_arrDrugs[e];
    int price;
    if (drug.Expensive != 0 && (drug.Cheap == 0 || RandomRange(0, 100) < 50)) {
      special[e] = RandomRange(1, 3) == 1 ? Special::Bust : Special::Addicts;
      price = vtrix::Mul(RandomRange(drug.MinPrice, drug.MaxPrice), m_nExpensiveMultiply);
    } else if (drug.Cheap != 0) {
      special[e] = Special::Crash;
      price = vtrix::Div(RandomRange(drug.MinPrice, drug.MaxPrice), m_nCheapDivide);
    } else {
      continue;
    }
    m_nDrugPrice[e] = std::max(price, 0);
    --n;
    ++placed;
  }

  // The ordinary drugs fill the district's count; the special ones count toward it. A crash
  // priced at 0 is not on sale and may be picked here. The count never exceeds the drugs
  // still without a price, whatever the district table says. A price below 0, which an edited
  // table gives (a row holding only a name keeps its range at -1..-1), is 0 as well, not on
  // sale: a negative price would charge the player for selling.
  const int district = std::clamp(m_nLocation, 0, kNumDistricts - 1);
  const District& where = m_arrDistricts[district];
  int m = vtrix::Sub(RandomRange(where.MinDrugs, where.MaxDrugs), placed);
  if (m >= kNumDrugs) m = kNumDrugs;
  // Counted rather than searched for at every draw: picking the last unpriced drugs of a full
  // market takes dozens of draws, and this loop is most of a day's work.
  auto unpriced = static_cast<int>(std::count(m_nDrugPrice.begin(), m_nDrugPrice.end(), 0));
  while (m > 0 && unpriced > 0) {
    const int e = RandomRange(0, kNumDrugs);
    if (m_nDrugPrice[e] != 0) continue;
    m_nDrugPrice[e] = std::max(RandomRange(m_arrDrugs[e].MinPrice, m_arrDrugs[e].MaxPrice), 0);
    if (m_nDrugPrice[e] != 0) --unpriced;
    --m;
  }

  // One line per event, by drug number.
  for (int i = 0; i < kNumDrugs; ++i) {
    switch (special[i]) {
      case Special::None:
        continue;
      case Special::Bust:
        // TRANSLATORS: %1 is the drug's name.
        text += Fill(Tr("Cops made a big %1 bust! Prices are outrageous!"), ShownDrugName(*this, i));
        m_nDrugEvent[i] = 1;
        break;
      case Special::Addicts:
        // TRANSLATORS: %1 is the drug's name.
        text += Fill(Tr("Addicts are buying %1 at ridiculous prices!"), ShownDrugName(*this, i));
        m_nDrugEvent[i] = 1;
        break;
      case Special::Crash:
        text += ShownCheapText(*this, i);
        m_nDrugEvent[i] = 2;
        break;
    }
    text += "\r\n";
  }

  m_history.NoteMarket(m_nDay, m_nDrugPrice);
  if (!text.empty()) Announce(text);
}

void CVTrixDoc::Announce(const std::string& text) {
  if (m_pHost == nullptr || text.empty()) return;
  m_pHost->AppendLog(text);
  m_pHost->AppendLog("\r\n");
  if (m_bShowMessages != 0) m_pHost->ShowMessage(text);
}
