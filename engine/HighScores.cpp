// The eleven-slot high-score table. A slot is empty when all three of its values are missing
// (they then read as the empty markers); a table edited by hand is read as it stands.
#include "HighScores.h"

#include <string>
#include <utility>

#include "GameHost.h"
#include "Profile.h"
#include "Session.h"
#include "Translate.h"
#include "VTrixDoc.h"

namespace {

std::string SlotSection(int slot) { return "HiScores\\" + std::to_string(slot); }

HighScoreEntry ReadSlot(Profile& profile, int slot) {
  const std::string section = SlotSection(slot);
  HighScoreEntry e;
  e.Name = profile.ReadString(section, "Name", kEmptyScoreName);
  e.Money = profile.ReadInt(section, "Money", kEmptyScoreMoney);
  e.Alive = profile.ReadString(section, "Alive", std::string());
  return e;
}

void WriteSlot(Profile& profile, int slot, const HighScoreEntry& e) {
  const std::string section = SlotSection(slot);
  profile.WriteString(section, "Name", e.Name);
  profile.WriteInt(section, "Money", e.Money);
  profile.WriteString(section, "Alive", e.Alive);
}


}  // namespace

HighScoreTable ReadHighScoreTable(Profile& profile) {
  HighScoreTable table;
  for (int slot = 1; slot <= kHighScoreSlots; ++slot) table[slot - 1] = ReadSlot(profile, slot);
  return table;
}

int PlaceInTable(const HighScoreTable& table, int money) {
  for (int slot = 1; slot <= kHighScoreSlots; ++slot)
    if (table[slot - 1].Money <= money) return slot;
  return 0;
}

int PlaceEntry(HighScoreTable& table, int rank, HighScoreEntry entry) {
  int slot = rank;
  for (; slot <= kHighScoreSlots; ++slot) {
    const bool movedAnEmptyOne = slot > rank && entry.IsEmpty();
    if (movedAnEmptyOne) break;
    std::swap(table[slot - 1], entry);
  }
  return slot - 1;
}

std::vector<HighScoreRow> ReadHighScores(Profile& profile) {
  std::vector<HighScoreRow> rows;
  for (int slot = 1; slot <= kHighScoreSlots; ++slot) {
    const HighScoreEntry e = ReadSlot(profile, slot);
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

GameEnd RecordGameEnd(CVTrixDoc& doc) {
  Profile* const store = doc.GetProfile();
  if (store == nullptr) return GameEnd{};
  const int money = doc.m_nNetWorth;
  const char* const notPlaced = vtrix::Tr("You didn't place this time");

  // The rank the name is asked with: against the table as it stands now. No lock is held
  // while the player types.
  store->Refresh();
  const int asked = PlaceInTable(ReadHighScoreTable(*store), money);
  if (asked == 0) return GameEnd{0, notPlaced};
  if (GameHost* host = doc.Host()) {
    std::string name = doc.m_strPlayerName;
    // TRANSLATORS: the rank (1 to 11) a new high score takes, over the box for the name.
    if (host->AskPlayerName(name, vtrix::Fill(vtrix::Tr("Number %1"), std::to_string(asked))))
      doc.m_strPlayerName = name;
  }

  // Placed again where the table stands by now, and written in the same transaction.
  const HighScoreEntry entry{doc.m_strPlayerName, money, doc.m_nHealth > 0 ? "Yes" : "No"};
  int rank = 0;
  const bool stored = store->Transact([&](Profile& profile) {
    HighScoreTable table = ReadHighScoreTable(profile);
    rank = PlaceInTable(table, money);
    if (rank == 0) return;
    const int last = PlaceEntry(table, rank, entry);
    for (int slot = rank; slot <= last; ++slot) WriteSlot(profile, slot, table[slot - 1]);
  });
  // Pushed out meanwhile: nothing of this game's needed storing.
  if (rank == 0) return GameEnd{0, notPlaced};
  // TRANSLATORS: %1 is the rank (1 to 11) in the high scores.
  return GameEnd{rank, vtrix::Fill(vtrix::Tr("You kick ass!  You rank number %1"), std::to_string(rank)),
                 stored};
}

std::string CVTrixDoc::RecordHighScore() { return RecordGameEnd(*this).message; }
