#include "GameHistory.h"

#include <utility>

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

bool CGameHistory::Restore(std::vector<DayRecord> days, int today) {
  if (days.empty() || days.back().Day != today) return false;
  for (std::size_t i = 1; i < days.size(); ++i) {
    if (days[i - 1].Day >= days[i].Day) return false;
  }
  m_days = std::move(days);
  return true;
}
