// One day advance: Jet with its interest, its event roll (offers declined, chases run away
// from) and the new district's market, on the default tables with a fixed seed.
#include <benchmark/benchmark.h>

#include "HeadlessHost.h"
#include "RandomRange.h"
#include "Session.h"
#include "VTrixDoc.h"

namespace {

// A player who says nothing, declines every offer and always runs.
class SilentHost : public HeadlessHost {
 public:
  ChaseChoice ChooseInChase(const ChaseView&) override { return ChaseChoice::Run; }
};

void BM_DayAdvance(benchmark::State& state) {
  SilentHost host;
  CVTrixDoc doc;
  doc.SetHost(&host);
  CGameSession session(doc);
  SeedRandom(1);
  session.NewGame(0);
  int district = 0;
  for (auto _ : state) {
    district = (district + 3) % kNumDistricts;
    const DayState day = session.Jet(district);
    // A new game's figures once the last day or a death is reached; plain assignments, so
    // the figure stays that of a day.
    if (day == DayState::LastDay || day == DayState::Dead) {
      doc.m_nDay = 1;
      doc.m_nHealth = 100;
      doc.m_nDebt = 5500;
      doc.m_nBank = 0;
      doc.m_nCash = 2000;
      doc.StoreNetWorth();
    }
    benchmark::DoNotOptimize(doc.m_nDrugPrice.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DayAdvance);

}  // namespace
