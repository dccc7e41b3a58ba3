// vtrix-trace: plays seeded games with scripted choices through the game flow and prints what
// happened, so that two builds of the engine (native and WebAssembly) can be compared byte for
// byte. The same source is compiled by both compilers.
//
//   vtrix-trace FIRST COUNT     one line per game: its seed and digests of its whole trace
//                               and of its saved games
//   vtrix-trace --full SEED     the whole trace of one game, for reading a difference
//   vtrix-trace --save SEED FILE    writes the game's last saved game (before its end) to FILE
//   vtrix-trace --bench FIRST COUNT the same games with nothing traced: prints the engine's own
//                               time for them in milliseconds (a benchmark of the engine alone)
//
// The choices come from a generator of the driver's own, seeded by the game's seed, so they
// never consume the engine's draws; every figure, the market, the log, every question asked
// and every saved game's bytes go into the trace.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "DrugTrade.h"
#include "Finances.h"
#include "GameHost.h"
#include "GunShop.h"
#include "HighScores.h"
#include "Hospital.h"
#include "Profile.h"
#include "RandomRange.h"
#include "Session.h"
#include "VTrixDoc.h"

namespace {

// Where the trace goes: printed whole, or only folded into a digest, or nowhere (a benchmark,
// where the lines that only report are not even built).
class Trace {
 public:
  explicit Trace(bool print, bool on = true) : m_print(print), m_on(on) {}
  void Line(const std::string& text) {
    if (!m_on) return;
    if (m_print) std::fwrite(text.data(), 1, text.size(), stdout), std::fputc('\n', stdout);
    Fold(text);
    Fold("\n");
  }
  bool On() const { return m_on; }
  std::uint64_t Digest() const { return m_hash; }

 private:
  void Fold(const std::string& text) {
    for (unsigned char c : text) m_hash = (m_hash ^ c) * 1099511628211ull;
  }
  bool m_print;
  bool m_on;
  std::uint64_t m_hash = 1469598103934665603ull;
};

std::string Hex(const std::string& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (unsigned char c : bytes) out += digits[c >> 4], out += digits[c & 15];
  return out;
}

std::string Num(long long n) { return std::to_string(n); }

// The driver's own choices: a small generator that never touches the engine's.
class Chooser {
 public:
  explicit Chooser(unsigned seed) : m_state(seed * 2654435761u + 1) {}
  int Below(int n) {
    m_state = m_state * 1103515245u + 12345u;
    return n <= 1 ? 0 : static_cast<int>((m_state >> 8) % static_cast<unsigned>(n));
  }
  bool Percent(int p) { return Below(100) < p; }

 private:
  std::uint32_t m_state;
};

class ScriptHost : public GameHost {
 public:
  ScriptHost(Trace& trace, Chooser& choose) : m_trace(trace), m_choose(choose) {}
  void AppendLog(const std::string& text) override { m_log += text; }
  std::string LogText() const override { return m_log; }
  void SetLogText(const std::string& text) override { m_log = text; }
  void UpdateViews() override {}
  void ShowMessage(const std::string& text) override {
    if (m_trace.On()) m_trace.Line("message " + text);
  }
  bool AskYesNo(const std::string& question) override {
    const bool yes = m_choose.Percent(60);
    if (m_trace.On()) m_trace.Line("ask " + question + (yes ? " -> yes" : " -> no"));
    return yes;
  }
  // A bounded chase: the rules end it, and a script that keeps running is cut off by Stay.
  ChaseChoice ChooseInChase(const ChaseView& chase) override {
    if (m_trace.On())
      m_trace.Line("chase " + chase.heading + " cops " + Num(chase.cops) + " health " +
                   Num(chase.health));
    const int pick = chase.round > 40 ? 2 : m_choose.Below(4) % 3;
    if (pick == 0) {
      m_trace.Line("run");
      return ChaseChoice::Run;
    }
    if (pick == 1 && chase.canFight) {
      m_trace.Line("fight");
      return ChaseChoice::Fight;
    }
    m_trace.Line("stay");
    return ChaseChoice::Stay;
  }
  void ShowChase(const ChaseView&) override {}
  bool AskPlayerName(std::string& name, const std::string& rank) override {
    if (m_trace.On()) m_trace.Line("name asked, rank " + rank);
    name = "Player " + Num(m_choose.Below(1000));
    return m_choose.Percent(90);
  }
  void PlaySound(const std::string& path) override {
    if (m_trace.On()) m_trace.Line("sound " + path);
  }

 private:
  Trace& m_trace;
  Chooser& m_choose;
  std::string m_log;
};

void TraceDocument(Trace& trace, const CVTrixDoc& doc, const GameHost& host) {
  if (!trace.On()) return;
  std::string line = "day " + Num(doc.m_nDay) + "/" + Num(doc.m_nNumDays) + " at " +
                     Num(doc.m_nLocation) + " cash " + Num(doc.m_nCash) + " bank " +
                     Num(doc.m_nBank) + " debt " + Num(doc.m_nDebt) + " worth " +
                     Num(doc.m_nNetWorth) + " health " + Num(doc.m_nHealth) + " guns " +
                     Num(doc.m_nGuns) + " coat " + Num(doc.m_nCoatUsed) + "/" +
                     Num(doc.m_nCoatSize) + " over " + Num(doc.m_bGameOver) + " borrow " +
                     Num(doc.m_bCanBorrow) + " gun " + Num(doc.m_bCanBuyGun);
  trace.Line(line);
  line = "market";
  for (int i = 0; i < kNumDrugs; ++i)
    line += " " + Num(doc.m_nDrugPrice[i]) + ":" + Num(doc.m_nDrugEvent[i]) + ":" +
            Num(doc.m_nDrugQty[i]) + "@" + Num(doc.m_nDrugAvgPrice[i]);
  trace.Line(line);
  line = "guns";
  for (int g = 0; g < kNumGuns; ++g) line += " " + Num(doc.m_nGunQty[g]) + "@" + Num(doc.m_nGunAvgPrice[g]);
  trace.Line(line);
  trace.Line("log " + host.LogText());
}

void TraceSave(Trace& trace, CGameSession& session, std::uint64_t& saves) {
  if (!trace.On()) return;
  const std::string bytes = session.Save();
  for (unsigned char c : bytes) saves = (saves ^ c) * 1099511628211ull;
  trace.Line("save " + Num(static_cast<long long>(bytes.size())) + " " + Hex(bytes));
}

// Trades, banking, shopping and doctoring at random, through the engine's own rules.
class ScriptPlayer : public DayPlayer {
 public:
  ScriptPlayer(Trace& trace, Chooser& choose, std::uint64_t& saves)
      : m_trace(trace), m_choose(choose), m_saves(saves) {}

  int StartDistrict() override { return m_choose.Below(kNumDistricts); }

  void PlayDay(CGameSession& session) override {
    CVTrixDoc& doc = session.Doc();
    TraceDocument(m_trace, doc, *doc.Host());
    Sell(doc);
    if (doc.m_nHealth > 0 && m_choose.Percent(15)) Drop(doc);
    if (doc.m_nHealth > 0) Buy(doc);
    const DistrictServices services = session.ServicesHere();
    if (services.finances) Bank(doc);
    if (services.gunShop) Guns(doc);
    if (services.hospital && m_choose.Percent(70))
      m_trace.Line("hospital " + Num(vtrix::VisitHospital(doc)));
    TraceDocument(m_trace, doc, *doc.Host());
    TraceSave(m_trace, session, m_saves);
  }

  int NextDistrict(CGameSession&) override { return m_choose.Below(kNumDistricts); }

 private:
  void Sell(CVTrixDoc& doc) {
    for (int i = 0; i < kNumDrugs; ++i) {
      if (doc.m_nDrugQty[i] <= 0 || doc.m_nDrugPrice[i] <= 0 || !m_choose.Percent(60)) continue;
      if (m_choose.Percent(30)) {
        m_trace.Line("sell all " + Num(i) + " -> " + Num(vtrix::SellDraggedAll(doc, i)));
      } else {
        const vtrix::AmountQuestion q = vtrix::SellQuestion(doc, i);
        const int n = q.minAmount + m_choose.Below(q.maxAmount - q.minAmount + 1);
        m_trace.Line("sell " + Num(i) + " " + Num(n) + " -> " + Num(vtrix::SellDrug(doc, i, n)));
      }
    }
  }
  void Drop(CVTrixDoc& doc) {
    for (int i = 0; i < kNumDrugs; ++i) {
      if (doc.m_nDrugQty[i] <= 0) continue;
      const vtrix::DropOutcome out = vtrix::DropDrug(doc, i, 1 + m_choose.Below(doc.m_nDrugQty[i]));
      m_trace.Line("drop " + Num(i) + " left " + Num(out.left) + " seen " + Num(out.seen) +
                   " killed " + Num(out.killed));
      return;
    }
  }
  void Buy(CVTrixDoc& doc) {
    for (int tries = 0; tries < 3; ++tries) {
      const int i = m_choose.Below(kNumDrugs);
      if (doc.m_nDrugPrice[i] <= 0) continue;
      if (m_choose.Percent(30)) {
        m_trace.Line("buy max " + Num(i) + " -> " + Num(vtrix::BuyDraggedMax(doc, i)));
        continue;
      }
      const vtrix::BuyOffer offer = vtrix::OfferBuy(doc, i);
      if (!offer.refusal.empty()) {
        m_trace.Line("refused " + offer.refusal);
        continue;
      }
      const vtrix::AmountQuestion& q = offer.question;
      const int n = q.minAmount + m_choose.Below(q.maxAmount - q.minAmount + 1);
      m_trace.Line("buy " + Num(i) + " " + Num(n) + " -> " + Num(vtrix::BuyDrug(doc, i, n)));
    }
  }
  void Bank(CVTrixDoc& doc) {
    vtrix::FinanceCopies fin = vtrix::OpenFinances(doc);
    auto pick = [&](const std::optional<vtrix::AmountQuestion>& q) {
      return q->minAmount + m_choose.Below(q->maxAmount - q->minAmount + 1);
    };
    if (fin.CanRepay() && m_choose.Percent(50)) {
      if (auto q = fin.RepayQuestion()) m_trace.Line("repay " + Num(fin.Repay(pick(q))));
    }
    if (fin.CanBorrow() && m_choose.Percent(30)) {
      if (auto q = fin.BorrowQuestion()) m_trace.Line("borrow " + Num(fin.Borrow(pick(q))));
    }
    if (fin.CanDeposit() && m_choose.Percent(30)) {
      if (auto q = fin.DepositQuestion()) m_trace.Line("deposit " + Num(fin.Deposit(pick(q))));
    }
    if (fin.CanWithdraw() && m_choose.Percent(30)) {
      if (auto q = fin.WithdrawQuestion()) m_trace.Line("withdraw " + Num(fin.Withdraw(pick(q))));
    }
    if (m_choose.Percent(85)) {
      fin.WriteBack(doc);
      m_trace.Line("finances done");
    } else {
      m_trace.Line("finances cancelled");
    }
  }
  void Guns(CVTrixDoc& doc) {
    vtrix::OpenGunShop(doc);
    if (vtrix::CanSellGuns(doc) && m_choose.Percent(20)) {
      for (int g = 0; g < kNumGuns; ++g)
        if (doc.m_nGunQty[g] > 0) {
          m_trace.Line("sell gun " + Num(g) + " -> " + Num(vtrix::SellGuns(doc, g, 1)));
          break;
        }
    }
    if (vtrix::CanBuyGun(doc)) {
      const vtrix::GunPurchase bought = vtrix::BuyGun(doc, m_choose.Below(kNumGuns));
      m_trace.Line("buy gun " + Num(bought.bought) + " " + bought.refusal);
    }
  }

  Trace& m_trace;
  Chooser& m_choose;
  std::uint64_t& m_saves;
};

// Some games play with other preferences, so that the tables the Options sheet can produce
// are compared too.
void Tune(CVTrixDoc& doc, unsigned seed) {
  switch (seed % 5) {
    case 1: doc.m_nNumDays = 8; break;
    case 2: doc.m_nDropProb = 90, doc.m_nEscapeProb = 20; break;
    case 3: doc.m_arrDrugs[3].MinPrice = doc.m_arrDrugs[3].MaxPrice + 5; break;
    case 4: doc.m_nCopDamage = 30, doc.m_nHitProb = 95, doc.m_nDropProb = 80, doc.m_nEscapeProb = 5; break;
    default: break;
  }
}

// One seeded game with its scripted choices, ready to play: the same for a traced run and a
// benchmark run, so the two play exactly the same games.
struct ScriptedGame {
  ScriptedGame(unsigned seed, Trace& t) : trace(t), choose(seed), host(t, choose), doc(&profile) {
    doc.SetHost(&host);
    Tune(doc, seed);
    SeedRandom(seed);
  }
  DayState Play() { return PlayWholeGame(session, player); }

  Trace& trace;
  Chooser choose;
  ScriptHost host;
  MemoryProfile profile;
  CVTrixDoc doc;
  CGameSession session{doc};
  std::uint64_t saves = 1469598103934665603ull;
  ScriptPlayer player{trace, choose, saves};
};

void PlayOne(unsigned seed, bool print, const char* saveTo = nullptr) {
  Trace trace(print);
  ScriptedGame game(seed, trace);
  Chooser& choose = game.choose;
  ScriptHost& host = game.host;
  MemoryProfile& profile = game.profile;
  CVTrixDoc& doc = game.doc;
  CGameSession& session = game.session;
  std::uint64_t& saves = game.saves;

  const DayState end = game.Play();
  TraceDocument(trace, doc, host);
  TraceSave(trace, session, saves);
  if (saveTo) {
    const std::string bytes = session.Save();
    std::FILE* f = std::fopen(saveTo, "wb");
    if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0) {
      std::fprintf(stderr, "vtrix-trace: cannot write %s\n", saveTo);
      std::exit(1);
    }
    return;
  }
  const GameEnd result = session.EndGame();
  trace.Line("end " + Num(static_cast<int>(end)) + " rank " + Num(result.rank) + " " + result.message);
  for (const HighScoreRow& row : ReadHighScores(profile))
    trace.Line("score " + Num(row.Slot) + " " + row.Name + " " + Num(row.Money) + " " + row.Alive);

  // The last saved game read back into a fresh document gives the same bytes again.
  const std::string bytes = session.Save();
  ScriptHost host2(trace, choose);
  CVTrixDoc doc2(&profile);
  doc2.SetHost(&host2);
  CGameSession session2(doc2);
  const OpenOutcome reopened = session2.Open(bytes);
  const std::string again = session2.Save();
  trace.Line("reopen " + Num(static_cast<int>(reopened)) + " same " + Num(again == bytes));
  if (again != bytes) trace.Line("first " + Hex(bytes) + "\nagain " + Hex(again));

  if (!print)
    std::printf("%u %016llx %016llx\n", seed, static_cast<unsigned long long>(trace.Digest()),
                static_cast<unsigned long long>(saves));
}

// The same games as PlayOne, with nothing traced: the engine's work alone.
void BenchOne(unsigned seed) {
  Trace trace(false, false);
  ScriptedGame game(seed, trace);
  game.Play();
  game.session.EndGame();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--full") == 0) {
    PlayOne(static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)), true);
    return 0;
  }
  if (argc == 4 && std::strcmp(argv[1], "--save") == 0) {
    PlayOne(static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)), false, argv[3]);
    return 0;
  }
  if (argc == 4 && std::strcmp(argv[1], "--bench") == 0) {
    const unsigned first = static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10));
    const unsigned count = static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10));
    const auto t0 = std::chrono::steady_clock::now();
    for (unsigned s = first; s < first + count; ++s) BenchOne(s);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - t0;
    std::printf("%.3f\n", took.count());
    return 0;
  }
  if (argc != 3) {
    std::fprintf(stderr, "usage: vtrix-trace FIRST COUNT | vtrix-trace --full SEED\n");
    return 2;
  }
  const unsigned first = static_cast<unsigned>(std::strtoul(argv[1], nullptr, 10));
  const unsigned count = static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10));
  for (unsigned s = first; s < first + count; ++s) PlayOne(s, false);
  return 0;
}
