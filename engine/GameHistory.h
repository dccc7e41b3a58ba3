#pragma once
// How the game in progress went, day by day: the net worth and the market of each day the
// player was in a district. It lives with the game in memory only; a saved game does not carry
// it, so the history of a loaded game starts on the day it was loaded.
#include <array>
#include <vector>

#include "GameSize.h"

struct DayRecord {
  int Day = 0;
  // The net worth as it stands at the end of the day (for today: as it stands now).
  int NetWorth = 0;
  // Each drug's price on the day's market; 0 where the drug was not on sale that day.
  std::array<int, kNumDrugs> Price{};
};

class CGameHistory {
 public:
  // Days in strictly increasing order; empty until a game is started or loaded.
  const std::vector<DayRecord>& Days() const { return m_days; }
  bool Empty() const { return m_days.empty(); }

  // Forgets every day: a new game, or a loaded one, starts its own history.
  void Clear() { m_days.clear(); }

  // Takes the days of a history kept elsewhere (a game put aside and taken up again), when
  // they are in strictly increasing order and end on `today`; anything else is left alone.
  // Returns whether they were taken.
  bool Restore(std::vector<DayRecord> days, int today);

  // A new day begins, before anything of it has happened.
  void BeginDay(int day, int netWorth);

  // The day's market has been drawn. The day is given again because days in jail can have
  // moved it since the day began; a day that is already recorded takes the place of the
  // earlier record (the day is held at the last one after it).
  void NoteMarket(int day, const std::array<int, kNumDrugs>& prices);

  // The net worth changed during the day that is recorded last.
  void NoteNetWorth(int netWorth) {
    if (!m_days.empty()) m_days.back().NetWorth = netWorth;
  }

 private:
  std::vector<DayRecord> m_days;
};
