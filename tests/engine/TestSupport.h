#pragma once
// Shared fixtures for the engine tests: exact raw draws and a scripted host.
#include <cmath>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CopChase.h"
#include "GameHost.h"
#include "Profile.h"
#include "RandomRange.h"

namespace vtrix_test {

// The raw value (0..32767) that makes RandomRange(lo, hi) return want, for hi > lo.
inline int RawFor(int lo, int hi, int want) {
  for (int r = 0; r <= 32767; ++r) {
    float p = static_cast<float>(r) * static_cast<float>(hi - lo);
    if (lo + static_cast<int>(static_cast<double>(p) / 32768.0) == want) return r;
  }
  ADD_FAILURE() << "no raw value gives " << want << " from RandomRange(" << lo << ", " << hi << ")";
  return 0;
}

// Feeds raw values to RandomRange in order; a test states each draw as (lo, hi, result).
// Running out of draws fails the test (and then gives 0), so a rule that draws more than
// the test expects is caught.
class Draws {
 public:
  Draws() {
    SetRandomSource([this] { return Next(); });
  }
  ~Draws() {
    SetRandomSource(nullptr);
    EXPECT_TRUE(m_raw.empty()) << m_raw.size() << " scripted draws were not used";
  }
  Draws(const Draws&) = delete;
  Draws& operator=(const Draws&) = delete;

  // The next RandomRange(lo, hi) is to return result.
  Draws& Then(int lo, int hi, int result) {
    m_raw.push_back(RawFor(lo, hi, result));
    return *this;
  }
  Draws& Raw(int raw) {
    m_raw.push_back(raw);
    return *this;
  }
  std::size_t Left() const { return m_raw.size(); }

 private:
  int Next() {
    if (m_raw.empty()) {
      ADD_FAILURE() << "more draws than scripted";
      return 0;
    }
    int r = m_raw.front();
    m_raw.pop_front();
    return r;
  }
  std::deque<int> m_raw;
};

// A host that records what the engine tells it and answers from scripts.
class ScriptedHost : public GameHost {
 public:
  void AppendLog(const std::string& text) override { log += text; }
  std::string LogText() const override { return log; }
  void SetLogText(const std::string& text) override { log = text; }
  void UpdateViews() override { ++updates; }
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  bool AskYesNo(const std::string& question) override {
    questions.push_back(question);
    if (answers.empty()) {
      ADD_FAILURE() << "unexpected question: " << question;
      return false;
    }
    bool a = answers.front();
    answers.pop_front();
    return a;
  }
  ChaseChoice ChooseInChase(const ChaseView& chase) override {
    if (chase.round == 0) {
      ++chases;
      chaseHeadings.push_back(chase.heading);
      chaseCops.push_back(chase.cops);
    }
    chaseViews.push_back(chase);
    // Default: the player stays and is searched.
    return onChoose ? onChoose(chase) : ChaseChoice::Stay;
  }
  void ShowChase(const ChaseView& chase) override { chaseShown.push_back(chase); }
  bool AskPlayerName(std::string& name, const std::string& rank) override {
    ranks.push_back(rank);
    if (!nameAnswer) return false;
    name = *nameAnswer;
    return true;
  }
  void PlaySound(const std::string& relativePath) override { sounds.push_back(relativePath); }

  std::string log;
  int updates = 0;
  std::vector<std::string> messages;
  std::vector<std::string> questions;
  std::deque<bool> answers;
  int chases = 0;
  std::vector<std::string> chaseHeadings;
  std::vector<int> chaseCops;
  std::vector<ChaseView> chaseViews;   // each time a choice was asked
  std::vector<ChaseView> chaseShown;   // each time the chase was shown between choices
  std::function<ChaseChoice(const ChaseView&)> onChoose;
  std::vector<std::string> ranks;
  std::optional<std::string> nameAnswer;  // empty: the dialog is closed without Continue
  std::vector<std::string> sounds;
};

// A profile that also records every entry written to it, in order, as "section\\entry=value":
// what a document's SavePreferences tells the settings store.
class RecordingProfile final : public MemoryProfile {
 public:
  void WriteInt(const std::string& section, const std::string& entry, int value) override {
    WriteString(section, entry, std::to_string(value));
  }
  void WriteString(const std::string& section, const std::string& entry,
                   const std::string& value) override {
    written.push_back(section + '\\' + entry + '=' + value);
    MemoryProfile::WriteString(section, entry, value);
  }
  std::vector<std::string> written;
};

}  // namespace vtrix_test
