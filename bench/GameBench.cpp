// A whole game, and a saved game written and read back, on the default tables.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "Archive.h"
#include "DrugTrade.h"
#include "HeadlessHost.h"
#include "RandomRange.h"
#include "Session.h"
#include "VTrixDoc.h"

namespace {

// A plain player: declines every offer, runs from the police (giving up after a while, so
// that no tuning can keep a chase going for ever), and keeps the log as the main screen does.
class PlainHost : public HeadlessHost {
 public:
  ChaseChoice ChooseInChase(const ChaseView& chase) override {
    return chase.round < 20 ? ChaseChoice::Run : ChaseChoice::Stay;
  }
};

// A day of the plain player: sells everything it can, then fills the coat with the drug that
// is cheapest against the middle of its range.
void TradeDay(CVTrixDoc& doc, bool lastDay) {
  for (int i = 0; i < kNumDrugs; ++i)
    if (doc.m_nDrugQty[i] > 0 && doc.m_nDrugPrice[i] > 0) vtrix::SellDrug(doc, i, doc.m_nDrugQty[i]);
  if (lastDay) return;
  int best = -1;
  double bestRatio = 1.0;
  for (int i = 0; i < kNumDrugs; ++i) {
    const DrugType& drug = doc.m_arrDrugs[i];
    if (doc.m_nDrugPrice[i] < 1) continue;
    const double ratio = 2.0 * doc.m_nDrugPrice[i] / (drug.MinPrice + drug.MaxPrice);
    if (ratio < bestRatio) {
      best = i;
      bestRatio = ratio;
    }
  }
  if (best >= 0) vtrix::BuyDraggedMax(doc, best);
}

// Trades each day, and travels three districts on.
class PlainPlayer : public DayPlayer {
 public:
  int StartDistrict() override { return 0; }
  void PlayDay(CGameSession& session) override { TradeDay(session.Doc(), session.IsLastDay()); }
  int NextDistrict(CGameSession& session) override {
    return (session.Doc().m_nLocation + 3) % kNumDistricts;
  }
};

// Plays one game from NewGame to End Game or death; returns the days played.
int PlayGame(CVTrixDoc& doc) {
  CGameSession session(doc);
  PlainPlayer player;
  PlayWholeGame(session, player);
  return doc.m_nDay;
}

void BM_WholeGame(benchmark::State& state) {
  PlainHost host;
  CVTrixDoc doc;
  doc.SetHost(&host);
  unsigned int seed = 1;
  std::int64_t days = 0;
  for (auto _ : state) {
    SeedRandom(seed++);
    days += PlayGame(doc);
    benchmark::DoNotOptimize(doc.m_nNetWorth);
  }
  state.SetItemsProcessed(state.iterations());
  char label[40];
  std::snprintf(label, sizeof label, "%.1f days a game",
                static_cast<double>(days) / static_cast<double>(state.iterations()));
  state.SetLabel(label);
}
BENCHMARK(BM_WholeGame);

// A game in the middle: day 15 with drugs in the coat and a day's log.
void MidGame(CVTrixDoc& doc, PlainHost& host) {
  doc.SetHost(&host);
  SeedRandom(7);
  CGameSession session(doc);
  PlainPlayer player;
  // The plain player's game, stopped once day 15 has been traded.
  DayState day = session.NewGame(player.StartDistrict());
  while (doc.m_nDay < 15 && day != DayState::Dead) {
    player.PlayDay(session);
    day = session.Jet(player.NextDistrict(session));
  }
  player.PlayDay(session);
}

void BM_SaveGame(benchmark::State& state) {
  PlainHost host;
  CVTrixDoc doc;
  MidGame(doc, host);
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::ostringstream out;
    CArchive ar(out);
    if (!doc.SerializeGame(ar)) state.SkipWithError("the game was not written");
    bytes = out.str().size();
    benchmark::DoNotOptimize(bytes);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_SaveGame);

void BM_LoadGame(benchmark::State& state) {
  PlainHost host;
  CVTrixDoc saved;
  MidGame(saved, host);
  std::ostringstream out;
  CArchive writer(out);
  saved.SerializeGame(writer);
  const std::string file = out.str();

  PlainHost loadHost;
  CVTrixDoc doc;
  doc.SetHost(&loadHost);
  for (auto _ : state) {
    std::istringstream in(file);
    CArchive ar(in);
    if (!doc.SerializeGame(ar)) state.SkipWithError("the game was not read");
    benchmark::DoNotOptimize(doc.m_nCash);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}
BENCHMARK(BM_LoadGame);

}  // namespace
