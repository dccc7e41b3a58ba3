#pragma once
// The page as the engine's host. Messages, offers, the police chase and the name question are
// answered by the page in its own time: the engine waits for them through Asyncify, so an
// operation that may ask is started from the page as an async call. Everything else returns
// at once.
#include <string>

#include "GameHost.h"

class WebHost : public GameHost {
 public:
  void AppendLog(const std::string& text) override;
  std::string LogText() const override { return m_log; }
  void SetLogText(const std::string& text) override;
  void UpdateViews() override;
  void ShowMessage(const std::string& text) override;
  bool AskYesNo(const std::string& question) override;
  ChaseChoice ChooseInChase(const ChaseView& chase) override;
  void ShowChase(const ChaseView& chase) override;
  bool AskPlayerName(std::string& name, const std::string& rank) override;
  void PlaySound(const std::string& relativePath) override;

 private:
  std::string m_log;
};
