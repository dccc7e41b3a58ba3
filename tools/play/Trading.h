#pragma once
// How the players without screens trade. They call the same operations the screens call; the
// game, its days and its rules are the engine's.
#include <array>
#include <cstdint>

#include "Session.h"
#include "VTrixDoc.h"

namespace vtrix::play {

// Today's price of a drug against the middle of its normal range, as an exact fraction: about
// 1 on an ordinary day, near 1/4 in a crash, 4 in a spike.
struct PriceRatio {
  std::int64_t num;
  std::int64_t den;
  bool operator<(const PriceRatio& o) const { return num * o.den < o.num * den; }
};

// The drug on sale today with the lowest price ratio below limit that the player can buy at
// least one unit of; -1 when none. Drugs in skip are passed over, and so is a drug whose range
// an edited table has made empty or negative. The first of equals wins.
int CheapestDrug(const CVTrixDoc& doc, PriceRatio limit,
                 const std::array<bool, kNumDrugs>& skip = {});

// Sells every carried drug that is on sale here today at more than the average paid for it,
// or, with everything set, every carried drug on sale here at all.
void SellAtProfit(CVTrixDoc& doc, bool everything);

// The plain player: starts in the first district, and each day sells everything the market
// buys, then, except on the last day (the score counts money only), spends the cash on the
// drug priced furthest below the middle of its range, when one is below it. Where it goes next
// is the caller's choice.
class PlainPlayer : public DayPlayer {
 public:
  int StartDistrict() override { return 0; }
  void PlayDay(CGameSession& session) override;
};

}  // namespace vtrix::play
