#pragma once
// The settings store is written behind the game's back; where losing a write would cost the
// player something they care about (a high score, the options), the caller makes sure it
// reached the disk and the player is told when it did not. The game goes on either way.
#include <QString>

#include <string>

class CVTrixDoc;
class Profile;
struct GameEnd;
class QWidget;

namespace vtrix::ui {

// Writes the profile through when it is the settings file (SettingsProfile); when that fails,
// shows "The settings file "<path>" cannot be written." and then what is lost. Once the store
// has turned read-only for the run (its lock cannot be had), that is said only the first time.
// Returns false when the values were not stored.
bool ConfirmSettingsStored(Profile* profile, QWidget* parent, const QString& whatIsLost);

// The same message for a write that has already failed.
void TellSettingsNotStored(Profile* profile, QWidget* parent, const QString& whatIsLost);

// Ranks the game's result into the high-score table as the settings file holds it at this
// moment, so that games ending in other windows or on other machines keep their entries: the
// player is asked for a name against the table read afresh, then the ranking is done again
// under the file's lock on the table read once more, and written before the lock is let go.
// Returns the rank that was stored and its text; `stored` is false when the result ranked
// but could not be written (it then holds for this run only).
GameEnd RankHighScoreStored(CVTrixDoc& doc, bool* stored);
// The same, the result text alone.
std::string RecordHighScoreStored(CVTrixDoc& doc, bool* stored);

}  // namespace vtrix::ui
