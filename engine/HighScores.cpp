// The eleven-slot high-score table. A slot is empty when all three of its values are missing
// (they then read as the empty markers); a table edited by hand is read as it stands.
#include "HighScores.h"

#include <string>

#include "GameHost.h"
#include "Profile.h"
#include "Session.h"
#include "VTrixDoc.h"

namespace {

std::string SlotSection(int slot) { return "HiScores\\" + std::to_string(slot); }

struct Entry {
  std::string Name;
  int Money = kEmptyScoreMoney;
  std::string Alive;

  bool IsEmpty() const {
    return Name == kEmptyScoreName && Money == kEmptyScoreMoney && Alive.empty();
  }
};

Entry ReadSlot(Profile& profile, int slot) {
  const std::string section = SlotSection(slot);
  Entry e;
  e.Name = profile.ReadString(section, "Name", kEmptyScoreName);
  e.Money = profile.ReadInt(section, "Money", kEmptyScoreMoney);
  e.Alive = profile.ReadString(section, "Alive", std::string());
  return e;
}

void WriteSlot(Profile& profile, int slot, const Entry& e) {
  const std::string section = SlotSection(slot);
  profile.WriteString(section, "Name", e.Name);
  profile.WriteInt(section, "Money", e.Money);
  profile.WriteString(section, "Alive", e.Alive);
}

std::string Numbered(const char* prefix, int rank) { return prefix + std::to_string(rank); }

}  // namespace

std::vector<HighScoreRow> ReadHighScores(Profile& profile) {
  std::vector<HighScoreRow> rows;
  for (int slot = 1; slot <= kHighScoreSlots; ++slot) {
    const Entry e = ReadSlot(profile, slot);
    if (e.IsEmpty()) continue;
    rows.push_back(HighScoreRow{slot, e.Name, e.Money, e.Alive});
  }
  return rows;
}

void ClearHighScores(Profile& profile) {
  for (int slot = 1; slot <= kHighScoreSlots; ++slot) {
    const std::string section = SlotSection(slot);
    profile.DeleteValue(section, "Name");
    profile.WriteInt(section, "Money", kEmptyScoreMoney);
    profile.DeleteValue(section, "Alive");
  }
}

// Ranks m_nNetWorth into the table. The first slot holding no more than the result is its
// rank, so a result equal to a stored one ranks above it; the entries below move down one
// slot until an empty one has been moved, and the entry pushed out of slot 11 is dropped.
GameEnd RecordGameEnd(CVTrixDoc& doc) {
  Profile* const table = doc.GetProfile();
  if (table == nullptr) return GameEnd{};
  Profile& profile = *table;

  int rank = 0;
  Entry carried;
  for (int slot = 1; slot <= kHighScoreSlots; ++slot) {
    Entry e = ReadSlot(profile, slot);
    if (e.Money <= doc.m_nNetWorth) {
      rank = slot;
      carried = std::move(e);
      break;
    }
  }
  if (rank == 0) return GameEnd{0, "You didn't place this time"};

  const std::string alive = doc.m_nHealth > 0 ? "Yes" : "No";
  if (GameHost* host = doc.Host()) {
    std::string name = doc.m_strPlayerName;
    if (host->AskPlayerName(name, Numbered("Number ", rank))) doc.m_strPlayerName = name;
  }
  WriteSlot(profile, rank, Entry{doc.m_strPlayerName, doc.m_nNetWorth, alive});

  for (int slot = rank + 1; slot <= kHighScoreSlots && !carried.IsEmpty(); ++slot) {
    Entry held = ReadSlot(profile, slot);
    WriteSlot(profile, slot, carried);
    carried = std::move(held);
  }
  return GameEnd{rank, Numbered("You kick ass!  You rank number ", rank)};
}

std::string CVTrixDoc::RecordHighScore() { return RecordGameEnd(*this).message; }
