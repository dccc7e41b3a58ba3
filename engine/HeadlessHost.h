#pragma once
// A GameHost for play without screens: the simulator, the demo, the benchmarks, the fuzzers and
// the tests. It keeps the log in a string, as the main screen keeps its own, and otherwise says
// nothing and accepts nothing: messages and sounds are dropped, every offer is declined, no name
// is given for a high score, and a chase ends with the player staying to be searched. A player
// overrides only what it answers differently.
#include <string>

#include "GameHost.h"

class HeadlessHost : public GameHost {
 public:
  void AppendLog(const std::string& text) override { m_strLog += text; }
  std::string LogText() const override { return m_strLog; }
  void SetLogText(const std::string& text) override { m_strLog = text; }
  void UpdateViews() override {}
  void ShowMessage(const std::string&) override {}
  bool AskYesNo(const std::string&) override { return false; }
  ChaseChoice ChooseInChase(const ChaseView&) override { return ChaseChoice::Stay; }
  void ShowChase(const ChaseView&) override {}
  bool AskPlayerName(std::string&, const std::string&) override { return false; }
  void PlaySound(const std::string&) override {}

 protected:
  std::string m_strLog;
};
