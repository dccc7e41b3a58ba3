// A whole game, and a saved game written and read back, on the default tables.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "Archive.h"
#include "HeadlessHost.h"
#include "RandomRange.h"
#include "Session.h"
#include "Trading.h"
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

// The plain player, travelling three districts on each day.
class TouringPlayer : public vtrix::play::PlainPlayer {
 public:
  int NextDistrict(CGameSession& session) override {
    return (session.Doc().m_nLocation + 3) % kNumDistricts;
  }
};

// Plays one game from NewGame to End Game or death; returns the days played.
int PlayGame(CVTrixDoc& doc, unsigned int seed, TouringPlayer& player) {
  SeedRandom(seed);
  CGameSession session(doc);
  PlayWholeGame(session, player);
  return doc.m_nDay;
}

void BM_WholeGame(benchmark::State& state) {
  PlainHost host;
  CVTrixDoc doc;
  doc.SetHost(&host);
  TouringPlayer player;
  unsigned int seed = 1;
  std::int64_t days = 0;
  for (auto _ : state) {
    days += PlayGame(doc, seed++, player);
    benchmark::DoNotOptimize(doc.m_nNetWorth);
  }
  state.SetItemsProcessed(state.iterations());
  char label[40];
  std::snprintf(label, sizeof label, "%.1f days a game",
                static_cast<double>(days) / static_cast<double>(state.iterations()));
  state.SetLabel(label);
}
BENCHMARK(BM_WholeGame);

// The plain player's game, saved once day 15 has been traded: drugs in the coat and a day's
// log. Empty if the player died before.
class MidGamePlayer : public TouringPlayer {
 public:
  void PlayDay(CGameSession& session) override {
    TouringPlayer::PlayDay(session);
    if (session.Doc().m_nDay >= 15 && file.empty()) file = session.Save();
  }
  std::string file;
};

std::string MidGameFile() {
  PlainHost host;
  CVTrixDoc doc;
  doc.SetHost(&host);
  MidGamePlayer player;
  PlayGame(doc, 7, player);
  return player.file;
}

void BM_SaveGame(benchmark::State& state) {
  PlainHost host;
  CVTrixDoc doc;
  doc.SetHost(&host);
  if (CGameSession(doc).Open(MidGameFile()) != OpenOutcome::Loaded)
    state.SkipWithError("the game in the middle was not read");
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
  const std::string file = MidGameFile();
  PlainHost host;
  CVTrixDoc doc;
  doc.SetHost(&host);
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
