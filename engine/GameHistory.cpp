#include "GameHistory.h"

void CGameHistory::BeginDay(int day, int netWorth) {
  DayRecord record;
  record.Day = day;
  record.NetWorth = netWorth;
  m_days.push_back(record);
}

void CGameHistory::NoteMarket(int day, const std::array<int, kNumDrugs>& prices) {
  if (m_days.empty()) return;
  DayRecord& today = m_days.back();
  today.Day = day;
  today.Price = prices;
  // Keep the days strictly increasing: a day held at the last one, or days in jail that ended
  // on a day already recorded, replace what was recorded for it.
  while (m_days.size() >= 2 && m_days[m_days.size() - 2].Day >= day) {
    m_days.erase(m_days.end() - 2);
  }
}
