// One day advance: Jet with its interest, its event roll (offers declined, chases run away
// from) and the new district's market, on the default tables with a fixed seed.
#include <benchmark/benchmark.h>

#include "CopChase.h"
#include "GameHost.h"
#include "RandomRange.h"
#include "VTrixDoc.h"

namespace {

// A player who says nothing and always runs.
class SilentHost : public GameHost {
 public:
  void AppendLog(const std::string& text) override { benchmark::DoNotOptimize(text.data()); }
  std::string LogText() const override { return {}; }
  void SetLogText(const std::string&) override {}
  void UpdateViews() override {}
  void ShowMessage(const std::string& text) override { benchmark::DoNotOptimize(text.data()); }
  bool AskYesNo(const std::string&) override { return false; }
  void RunCopChase(CCopChase& chase) override {
    chase.Open();
    while (!chase.Run()) {
    }
  }
  bool AskPlayerName(std::string&, const std::string&) override { return false; }
  void PlaySound(const std::string&) override {}
};

void BM_DayAdvance(benchmark::State& state) {
  SilentHost host;
  CVTrixDoc doc;
  doc.SetHost(&host);
  SeedRandom(1);
  doc.NewGame();
  int district = 0;
  for (auto _ : state) {
    district = (district + 3) % kNumDistricts;
    doc.Jet(district);
    // A new game's figures once the last day or a death is reached; plain assignments, so
    // the figure stays that of a day.
    if (doc.m_nDay >= doc.m_nNumDays || doc.m_nHealth < 1) {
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
