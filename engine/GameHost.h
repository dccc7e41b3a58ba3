#pragma once
#include <string>

class CCopChase;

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
  virtual void RunCopChase(CCopChase& chase) = 0;           // the modal chase; returns when it is over
  virtual bool AskPlayerName(std::string& name, const std::string& rank) = 0;  // true on Continue
  virtual void PlaySound(const std::string& relativePath) = 0;  // e.g. "Sounds\\jaildoor.wav"
};
