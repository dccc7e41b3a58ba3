#pragma once
// Whether a game in progress holds anything that leaving it unsaved would lose. A game has
// changed exactly when saving it now would write a file other than the one it was last saved
// to or opened from (or that it started as): every operation that moves money, drugs, guns,
// the day, the place or the message log shows here, and nothing else does, so a game that
// only went back to where it was is not counted as changed.
#include <string>

class CVTrixDoc;

namespace vtrix {

// The bytes a saved-game file would hold for the game as it stands, the message log as the
// host shows it. Touches nothing, not even the flags a real save sets.
std::string SavedGameImage(const CVTrixDoc& doc);

// Remembers the game as it was saved, opened or started, and tells whether it has changed
// since.
class GameChanges {
 public:
  // The game as it stands is the one on file (or the fresh one): unchanged from here.
  void MarkKept(const CVTrixDoc& doc) { m_kept = SavedGameImage(doc); }
  bool Changed(const CVTrixDoc& doc) const { return SavedGameImage(doc) != m_kept; }
  // The game as it stands is on no file the player chose (a game recovered after the program
  // was ended, or continued in the browser): it counts as changed until it is saved.
  void MarkUnsaved() { m_kept.clear(); }

 private:
  std::string m_kept;
};

}  // namespace vtrix
