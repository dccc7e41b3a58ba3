#pragma once
#include <string>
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
inline constexpr const char* kClearHighScoresQuestion = "Are you sure you wish to erase all the high scores?";

// The filled slots, best first; empty slots are skipped.
std::vector<HighScoreRow> ReadHighScores(Profile& profile);

// Empties every slot: deletes Name and Alive, writes Money as the empty marker.
void ClearHighScores(Profile& profile);

// Ranks the document's net worth into its profile's table, asking the player's name through
// the host when it places: the rank (0 when it did not place or there is no profile) and the
// text telling it. CVTrixDoc::RecordHighScore is this text alone.
GameEnd RecordGameEnd(CVTrixDoc& doc);
