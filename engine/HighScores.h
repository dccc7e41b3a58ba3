#pragma once
#include <array>
#include <string>

#include "Translate.h"
#include <vector>

class CVTrixDoc;
class Profile;
struct GameEnd;

// The eleven-slot high-score table in the profile, "HiScores\\1" (best) to "HiScores\\11".
// CVTrixDoc::RecordHighScore ranks a result into it; the list dialog only shows these rows.
struct HighScoreRow {
  int Slot = 0;          // 1..11
  std::string Name;
  int Money = 0;
  std::string Alive;     // "Yes" or "No"
};

constexpr int kHighScoreSlots = 11;
inline constexpr const char* kEmptyScoreName = "01110001";
constexpr int kEmptyScoreMoney = -999999999;

// What the list's Clear asks before it empties the table (Yes empties it, No keeps it).
// In English; shown through vtrix::Tr.
inline constexpr const char* kClearHighScoresQuestion =
    vtrix::TrNoop("Are you sure you wish to erase all the high scores?");

// One slot of the table as the store holds it; an empty slot holds the empty markers.
struct HighScoreEntry {
  std::string Name = kEmptyScoreName;
  int Money = kEmptyScoreMoney;
  std::string Alive;

  bool IsEmpty() const {
    return Name == kEmptyScoreName && Money == kEmptyScoreMoney && Alive.empty();
  }
};
using HighScoreTable = std::array<HighScoreEntry, kHighScoreSlots>;   // slot 1 first

// Where a result ranks in the table: the first slot holding no more than it, so that a result
// equal to a stored one ranks above it; 0 when it does not place.
int PlaceInTable(const HighScoreTable& table, int money);
// Puts `entry` at `rank` (1..kHighScoreSlots): the entries below it move down one slot, as far
// as the first empty slot, which they fill; the entry pushed out of the last slot is dropped. Returns the
// last slot that changed; the slots from `rank` to it are the ones to store.
int PlaceEntry(HighScoreTable& table, int rank, HighScoreEntry entry);

HighScoreTable ReadHighScoreTable(Profile& profile);

// The filled slots, best first; empty slots are skipped.
std::vector<HighScoreRow> ReadHighScores(Profile& profile);

// Empties every slot: deletes Name and Alive, writes Money as the empty marker.
void ClearHighScores(Profile& profile);

// Ranks the document's net worth into its profile's table, asking the player's name through
// the host when it places: the rank (0 when it did not place or there is no profile), the
// text telling it, and whether the table could be stored. The name is asked once, against the
// table as it stands; the result is then placed and written in one transaction on the
// profile, against the table as it is by then, so that games ending in other windows at the
// same moment keep their entries. CVTrixDoc::RecordHighScore is the text alone.
GameEnd RecordGameEnd(CVTrixDoc& doc);
