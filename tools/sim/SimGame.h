#pragma once
// One whole game played headless: the real engine, a strategy for the player, and a host that
// hands the engine's questions to the strategy and keeps the tally of the game.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "HeadlessHost.h"
#include "Profile.h"
#include "Session.h"
#include "Strategy.h"
#include "VTrixDoc.h"

namespace vtrix::sim {

// How a game ended.
struct GameResult {
  std::uint32_t seed = 0;   // the game's seed: `vantorix --seed` starts the same draws
  int netWorth = 0;         // the score: the stored net worth at the end
  int cash = 0;
  int bank = 0;
  int debt = 0;
  int health = 0;
  int lastDay = 0;          // the day the game ended on
  int deathDay = 0;         // the day the player was killed; 0 when alive at the end
  int jailCount = 0;        // times sent to jail
  std::uint64_t jailDays = 0;  // bit d: sent to jail on day d (days 1 to 63)

  bool Died() const { return deathDay > 0; }
  bool JailedOn(int day) const { return day >= 1 && day < 64 && ((jailDays >> day) & 1u) != 0; }
  friend bool operator==(const GameResult&, const GameResult&) = default;
};

// The rules a run plays by: the preferences as the Options sheet stores them (drug table,
// police tuning, game options), as (section, entry, value) in the order they are written.
class Rules {
 public:
  struct Entry {
    std::string section;
    std::string entry;
    std::string value;   // a number as its decimal text
    bool operator==(const Entry&) const = default;
  };

  // The built-in defaults of the game.
  static Rules Defaults();
  // The preferences a player's profile holds, read exactly as the game reads them (missing
  // entries take their defaults). Only reads the profile.
  static Rules FromProfile(Profile& profile);

  const std::vector<Entry>& Entries() const { return m_entries; }
  // A profile holding these rules, for a document to load.
  MemoryProfile ToProfile() const;
  // The entries that differ from the defaults, as "Section\Entry = value".
  std::vector<std::string> DifferencesFromDefaults() const;

 private:
  std::vector<Entry> m_entries;
};

// The seeds of game `index` of a run with seed `runSeed`: the game's generator and the
// strategy's own. Each game has its own, so a game's result depends on nothing else in the run.
std::uint32_t GameSeed(std::uint64_t runSeed, std::uint64_t index);
std::uint64_t StrategySeed(std::uint64_t runSeed, std::uint64_t index);

// Plays games one after another on the calling thread, with one document reused between them.
// The engine's generator is thread-local, so each thread runs its own player.
class GamePlayer : private HeadlessHost, private DayPlayer {
 public:
  GamePlayer(const Rules& rules, StrategyKind strategy);
  ~GamePlayer() override;
  GamePlayer(const GamePlayer&) = delete;
  GamePlayer& operator=(const GamePlayer&) = delete;

  GameResult Play(std::uint64_t runSeed, std::uint64_t index);
  const CVTrixDoc& Document() const { return *m_doc; }

 private:
  // GameHost: nothing is shown; questions and chases go to the strategy.
  bool AskYesNo(const std::string& question) override;
  ChaseChoice ChooseInChase(const ChaseView& chase) override;
  void ShowChase(const ChaseView& chase) override;

  // DayPlayer: the strategy's days.
  int StartDistrict() override;
  void PlayDay(CGameSession& session) override;
  int NextDistrict(CGameSession& session) override;

  MemoryProfile m_profile;
  int m_chaseDay = 0;   // the day a chase began on
  std::unique_ptr<CVTrixDoc> m_doc;
  std::unique_ptr<Strategy> m_strategy;
  GameResult m_result;
};

}  // namespace vtrix::sim
