#pragma once
#include <string>

// The player's answer in a police chase.
enum class ChaseChoice { Run, Fight, Stay };

// A police chase as the player sees it: the heading, the cops, the player's health and guns, and
// whether Fight is open (only with guns).
struct ChaseView {
  std::string heading;
  int cops = 1;        // the officer included
  int health = 0;
  int guns = 0;
  bool canFight = false;
  int round = 0;       // the choices made so far in this chase
  bool over = false;   // the chase has ended and its last outcome has been told
};

// What the engine needs from the screens. The main screen implements it; tests and headless
// tools script it. The engine never reaches a widget any other way.
class GameHost {
 public:
  virtual ~GameHost() = default;
  virtual void AppendLog(const std::string& text) = 0;      // append to the message log
  virtual std::string LogText() const = 0;                  // the log as it stands (saved with a game)
  virtual void SetLogText(const std::string& text) = 0;     // replace the log (a loaded game)
  virtual void UpdateViews() = 0;                           // redraw every figure from the document
  virtual void ShowMessage(const std::string& text) = 0;    // message box, one OK button
  virtual bool AskYesNo(const std::string& question) = 0;   // Yes/No box; true on Yes
  // A police chase asks this once a round, with the chase as it stands; the engine does the
  // rest (the siren, the heading, the outcomes, the doctor). Fight is only taken when open.
  virtual ChaseChoice ChooseInChase(const ChaseView& chase) = 0;
  // The chase as it now stands: after the cops have fired, just before the outcome is told (so
  // the new health is on screen while the player reads it), and once more, with `over` set,
  // when the chase has ended.
  virtual void ShowChase(const ChaseView& chase) = 0;
  virtual bool AskPlayerName(std::string& name, const std::string& rank) = 0;  // true on Continue
  virtual void PlaySound(const std::string& relativePath) = 0;  // e.g. "Sounds\\jaildoor.wav"
};
