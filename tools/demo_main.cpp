// vantorix-demo: plays one game without screens and prints it day by day.
//   vantorix-demo [--seed N]      (N defaults to 1; the same seed plays the same game)
// The player is the plain one of Trading.h, which the benchmarks play too; it takes
// every offer, and fights the police with guns, otherwise runs.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "HeadlessHost.h"
#include "RandomRange.h"
#include "Session.h"
#include "Trading.h"
#include "VTrixDoc.h"

namespace {

// The game's "\r\n" line ends as plain ones, each line after the first indented, no
// trailing blank lines: for the terminal.
std::string Plain(std::string text, const char* indent = "    ") {
  for (std::size_t at; (at = text.find('\r')) != std::string::npos;) text.erase(at, 1);
  text.erase(text.find_last_not_of('\n') + 1);
  for (std::size_t at = 0; (at = text.find('\n', at)) != std::string::npos; at += 1 + std::strlen(indent))
    text.insert(at + 1, indent);
  return text;
}

class ConsoleHost : public HeadlessHost {
 public:
  void ShowMessage(const std::string& text) override { std::cout << "  ! " << Plain(text) << "\n"; }
  bool AskYesNo(const std::string& question) override {
    std::cout << "  ? " << question << " Yes\n";
    return true;
  }
  ChaseChoice ChooseInChase(const ChaseView& chase) override {
    if (chase.round == 0) std::cout << "  * " << chase.heading << "\n";
    return chase.canFight ? ChaseChoice::Fight : ChaseChoice::Run;
  }

  // The log since the last call, as the main screen would show it for the day.
  std::string TakeLog() {
    std::string log = Plain(m_strLog);
    m_strLog.clear();
    return log;
  }
};

void Print(const CVTrixDoc& doc, ConsoleHost& host) {
  std::printf("Day %2d  %-13s  cash %d  debt %d  bank %d  net worth %d  health %d  coat %d/%d\n",
              doc.m_nDay, doc.m_arrDistricts[doc.m_nLocation].Name.c_str(), doc.m_nCash,
              doc.m_nDebt, doc.m_nBank, doc.m_nNetWorth, doc.m_nHealth, doc.m_nCoatUsed,
              doc.m_nCoatSize);
  std::printf("  prices:");
  for (int i = 0; i < kNumDrugs; ++i)
    if (doc.m_nDrugPrice[i] != 0)
      std::printf(" %s %d%s", doc.m_arrDrugs[i].Name.c_str(), doc.m_nDrugPrice[i],
                  doc.m_nDrugEvent[i] == 1 ? "+" : doc.m_nDrugEvent[i] == 2 ? "-" : "");
  std::printf("\n  carried:");
  for (int i = 0; i < kNumDrugs; ++i)
    if (doc.m_nDrugQty[i] != 0) std::printf(" %s %d", doc.m_arrDrugs[i].Name.c_str(), doc.m_nDrugQty[i]);
  std::printf("\n");
  const std::string log = host.TakeLog();
  if (!log.empty()) std::cout << "  log:\n    " << log << "\n";
}

// The plain player, each day printed before it trades; the next district drawn at random
// among the others.
class DemoPlayer : public vtrix::play::PlainPlayer {
 public:
  explicit DemoPlayer(ConsoleHost& host) : m_host(host) {}
  void PlayDay(CGameSession& session) override {
    Print(session.Doc(), m_host);
    PlainPlayer::PlayDay(session);
  }
  int NextDistrict(CGameSession& session) override {
    const CVTrixDoc& doc = session.Doc();
    const int next = (doc.m_nLocation + 1 + RandomRange(0, kNumDistricts - 1)) % kNumDistricts;
    std::printf("  jet to %s\n", doc.m_arrDistricts[next].Name.c_str());
    return next;
  }

 private:
  ConsoleHost& m_host;
};

}  // namespace

int main(int argc, char** argv) {
  unsigned int seed = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) {
      seed = static_cast<unsigned int>(std::strtoul(argv[++i], nullptr, 10));
    } else {
      std::fprintf(stderr, "usage: %s [--seed N]\n", argv[0]);
      return 2;
    }
  }

  ConsoleHost host;
  CVTrixDoc doc;
  doc.SetHost(&host);
  doc.m_bShowMessages = 0;  // announcements go to the log only, printed once a day
  SeedRandom(seed);
  std::printf("Vantorix demo, seed %u\n", seed);

  CGameSession session(doc);
  DemoPlayer player(host);
  if (PlayWholeGame(session, player) == DayState::Dead) {
    Print(doc, host);
    std::printf("Killed on day %d. Final net worth %d.\n", doc.m_nDay, doc.m_nNetWorth);
    return 0;
  }
  std::printf("Game over on day %d. Final net worth %d.\n", doc.m_nDay, doc.m_nNetWorth);
  return 0;
}
