#pragma once
// The settings store is written behind the game's back; where losing a write would cost the
// player something they care about (a high score, the options), the caller makes sure it
// reached the disk and the player is told when it did not. The game goes on either way.
#include <QString>

class Profile;
class QWidget;
class SettingsProfile;

namespace vtrix::ui {

// Writes the profile through when it is the settings file (SettingsProfile); when that fails,
// shows "The settings file "<path>" cannot be written." and then what is lost. Once the store
// has turned read-only for the run (its lock cannot be had), that is said only the first time.
// Returns false when the values were not stored.
bool ConfirmSettingsStored(Profile* profile, QWidget* parent, const QString& whatIsLost);

// The same message for a write that has already failed.
void TellSettingsNotStored(Profile* profile, QWidget* parent, const QString& whatIsLost);

// While another game holds the settings' lock, the windows keep painting under the wait cursor;
// the keyboard and the mouse wait until the lock is had or given up, and the close box does
// nothing meanwhile (the game's end may be half done).
void WaitWithTheWindowsAlive(SettingsProfile& settings);

}  // namespace vtrix::ui
