// A whole game driven by the input: the settings in the profile, the random draws, and every
// choice the player makes through the engine's operations, as the screens call them. After
// every step the game state must keep its rules (FuzzSupport.h), and a few more that hold for
// any game played from a new game under any settings:
// - cash, bank and debt are never negative (every payment is bounded by what there is);
// - the coat never holds more than its size;
// - whenever cash, bank or debt changed, the stored net worth is cash + bank - debt, held to the
//   32-bit range;
// - a game saved at any moment is read back exactly, log included.
//
// The input, in order (reads past the end give 0; see ByteReader):
//   1. settings: a count, then that many (entry, value) pairs written into the profile before
//      the document reads it: the drug table, the police tuning, the game options and the
//      high-score table, with any number (inside or far outside the Options sheet's ranges) or
//      any text where a number is expected;
//   2. draws: a seed for the built-in generator, a count, then that many raw values (0..32767)
//      that the random function returns first; the generator takes over after them;
//   3. the player's actions, one opcode each with its arguments; the host's answers (Yes/No,
//      chase choices, the name) are read from the same stream as they are asked for. One action
//      opens a file made of the input's bytes; a game read from such a file keeps the rules of
//      a game state, but may hold money and a coat no new game leads to, so the rules of play
//      above are not asked of it until the next new game.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "DrugTrade.h"
#include "Finances.h"
#include "FuzzSupport.h"
#include "GameLimits.h"
#include "GameHost.h"
#include "GunShop.h"
#include "Hospital.h"
#include "PreferencesEdit.h"
#include "Profile.h"
#include "RandomRange.h"
#include "Session.h"
#include "VTrixDoc.h"

namespace {

using vtrix_fuzz::ByteReader;
using vtrix_fuzz::Fail;

constexpr int kChaseStepLimit = 40;   // then the player stays, which always ends a chase

// Set while the game comes from a file of the input rather than from a new game: such a file
// may hold any money and any coat the reader accepts, so only the rules of a game state apply.
bool g_foreign = false;

void CheckPlay(const CVTrixDoc& doc, const std::string& where) {
  vtrix_fuzz::CheckInvariants(doc, where);
  if (g_foreign) return;
  if (doc.m_nCash < 0 || doc.m_nBank < 0 || doc.m_nDebt < 0)
    Fail(where + ": negative money: cash " + std::to_string(doc.m_nCash) + ", bank " +
         std::to_string(doc.m_nBank) + ", debt " + std::to_string(doc.m_nDebt));
  if (doc.m_nCoatUsed > doc.m_nCoatSize)
    Fail(where + ": the coat holds " + std::to_string(doc.m_nCoatUsed) + " of " +
         std::to_string(doc.m_nCoatSize));
}

// The screens, answering from the input.
class InputHost : public GameHost {
 public:
  explicit InputHost(ByteReader& in) : m_in(in) {}

  // The log is held to its bound as the main screen holds it.
  void AppendLog(const std::string& text) override {
    log += text;
    KeepNewestLog(log);
  }
  std::string LogText() const override { return log; }
  void SetLogText(const std::string& text) override {
    log = text;
    KeepNewestLog(log);
  }
  void UpdateViews() override {}
  void ShowMessage(const std::string& text) override { lastMessage = text; }
  bool AskYesNo(const std::string&) override { return m_in.Bit(); }
  ChaseChoice ChooseInChase(const ChaseView& chase) override {
    if (chase.round > 0) {
      CheckChase(chase);
      if (chase.health < 1) Fail("the chase went on after the player was killed");
    }
    if (chase.round >= kChaseStepLimit) return ChaseChoice::Stay;
    switch (m_in.Byte() % 3) {
      case 0: return ChaseChoice::Run;
      case 1: return chase.canFight ? ChaseChoice::Fight : ChaseChoice::Run;
      default: return ChaseChoice::Stay;
    }
  }
  void ShowChase(const ChaseView& chase) override {
    if (chase.over) CheckChase(chase);
  }
  bool AskPlayerName(std::string& name, const std::string&) override {
    if (!m_in.Bit()) return false;
    name = m_in.Text(24);
    return true;
  }
  void PlaySound(const std::string&) override {}

  std::string log;
  std::string lastMessage;
  const CVTrixDoc* doc = nullptr;   // the game being played

 private:
  // After a choice has been played.
  void CheckChase(const ChaseView& chase) {
    if (chase.cops < 1) Fail("a chase ran out of cops");
    if (doc != nullptr) CheckPlay(*doc, "during a chase");
  }

  ByteReader& m_in;
};

constexpr const char* kScoreEntries[] = {"Name", "Money", "Alive"};

void FillProfile(ByteReader& in, MemoryProfile& profile) {
  // Any entry a hand-edited settings file can hold: a drug row's, a number preference's or a
  // high score's.
  constexpr int kDrugSlots = kNumDrugs * static_cast<int>(vtrix::kNumDrugPreferences);
  constexpr int kNumberSlots = static_cast<int>(vtrix::kNumNumberPreferences);
  const int count = in.Byte() % 64;
  for (int k = 0; k < count; ++k) {
    const int pick = in.Byte() % (kDrugSlots + kNumberSlots + 11 * 3);
    std::string section;
    const char* entry;
    bool text = false;
    if (pick >= kDrugSlots + kNumberSlots) {
      const int slot = pick - (kDrugSlots + kNumberSlots);
      section = "HiScores\\" + std::to_string(slot / 3 + 1);
      entry = kScoreEntries[slot % 3];
      text = slot % 3 != 1;
    } else if (pick < kDrugSlots) {
      const vtrix::DrugPreference& row = vtrix::kDrugPreferences[pick % vtrix::kNumDrugPreferences];
      section = vtrix::DrugSection(pick / static_cast<int>(vtrix::kNumDrugPreferences));
      entry = row.entry;
      text = row.text != nullptr;
    } else {
      const vtrix::NumberPreference& row = vtrix::kNumberPreferences[pick - kDrugSlots];
      section = row.section;
      entry = row.entry;
    }
    // Mostly the kind the entry has; sometimes text where a number belongs, as in a file
    // edited by hand.
    if (text || in.Byte() >= 224)
      profile.WriteString(section, entry, in.Text(40));
    else
      profile.WriteInt(section, entry, in.Number());
  }
}

// The Options sheet: the player changes some values and confirms. The Cops page refuses
// values outside its ranges, but the settings file can hold anything, so any value is taken.
void ChangeOptions(ByteReader& in, CVTrixDoc& doc) {
  vtrix::PreferencesEdit edit = vtrix::PreferencesEdit::FromDocument(doc);
  const int count = in.Byte() % 8;
  for (int k = 0; k < count; ++k) {
    if (in.Byte() % 2 == 0) {
      DrugType& row = edit.m_arrDrugs[in.Byte() % kNumDrugs];
      const vtrix::DrugPreference& e = vtrix::kDrugPreferences[in.Byte() % vtrix::kNumDrugPreferences];
      if (e.text) row.*e.text = in.Text(40);
      else row.*e.number = in.Number();
    } else {
      edit.Value(vtrix::kNumberPreferences[in.Byte() % vtrix::kNumNumberPreferences]) = in.Number();
    }
  }
  edit.Apply(doc);
}

// An amount for a question: usually one the dialog would let through, sometimes any number
// (the rules hold their own bounds).
int Amount(ByteReader& in, int maxAmount) {
  const std::uint8_t how = in.Byte();
  if (how < 64) return maxAmount;
  if (how < 224) return maxAmount < 1 ? 1 : 1 + static_cast<int>(in.I32() & 0x7FFFFFFF) % maxAmount;
  return in.Number();
}

void VisitFinances(ByteReader& in, CVTrixDoc& doc) {
  vtrix::FinanceCopies copies = vtrix::OpenFinances(doc);
  const int steps = in.Byte() % 6;
  for (int k = 0; k < steps; ++k) {
    const int cash = copies.m_nCash, bank = copies.m_nBank, debt = copies.m_nDebt;
    switch (in.Byte() % 4) {
      case 0:
        if (auto q = copies.DepositQuestion()) copies.Deposit(Amount(in, q->maxAmount));
        break;
      case 1:
        if (auto q = copies.WithdrawQuestion()) copies.Withdraw(Amount(in, q->maxAmount));
        break;
      case 2:
        if (auto q = copies.BorrowQuestion()) copies.Borrow(Amount(in, q->maxAmount));
        break;
      default:
        if (auto q = copies.RepayQuestion()) copies.Repay(Amount(in, q->maxAmount));
        break;
    }
    // No step makes money negative. An opened file may hold negative money to begin with,
    // which no step is asked to mend.
    if ((cash >= 0 && copies.m_nCash < 0) || (bank >= 0 && copies.m_nBank < 0) ||
        (debt >= 0 && copies.m_nDebt < 0))
      Fail("the finances' copies went negative");
  }
  if (in.Bit()) copies.WriteBack(doc);  // Done; otherwise Cancel
}

void SaveAndLoad(CGameSession& session, InputHost& host) {
  CVTrixDoc& doc = session.Doc();
  const vtrix_fuzz::GameState saved = vtrix_fuzz::Snapshot(doc, host.log);
  const std::string file = session.Save();
  if (file.empty()) Fail("a game could not be saved");
  host.log = "something else";
  if (session.Open(file) != OpenOutcome::Loaded)
    Fail("a game the game saved was refused: " + host.lastMessage);
  const vtrix_fuzz::GameState loaded = vtrix_fuzz::Snapshot(doc, host.log);
  if (loaded != saved)
    Fail("a saved game read back differently: " + vtrix_fuzz::FirstDifference(saved, loaded));
  if (doc.m_bGameOver != 0) Fail("saving and loading left m_bGameOver set");
}

// Opens a file of the input's bytes, as Open does with a file from another player. Returns
// whether the game is now that file's.
bool OpenForeignFile(ByteReader& in, CGameSession& session) {
  std::string bytes;
  for (int k = in.U16() % 1024; k > 0 && !in.Empty(); --k) bytes.push_back(static_cast<char>(in.Byte()));
  return session.Open(bytes) == OpenOutcome::Loaded;
}

void StartGame(ByteReader& in, CGameSession& session) {
  g_foreign = false;
  session.NewGame(in.Byte() % kNumDistricts);
}

// The end of a game as the main screen runs it: the result is ranked, then a new game.
void FinishGame(ByteReader& in, CGameSession& session) {
  session.EndGame();
  StartGame(in, session);
}

// The main screen ends the game after a death, and on the last day with End Game; the new game
// it then starts may end at once too (a first-day chase). False when games keep ending, which
// only a run of unlucky draws does: the input is done.
bool EndIfOver(ByteReader& in, CGameSession& session) {
  for (int ends = 0;; ++ends) {
    const DayState day = session.Today();
    if (day != DayState::Dead && day != DayState::LastDay) return true;
    if (ends == 8) return false;
    FinishGame(in, session);
    CheckPlay(session.Doc(), "the game after a finished one");
  }
}

int Stop() {
  SetRandomSource(nullptr);
  return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ByteReader in(data, size);

  MemoryProfile profile;
  FillProfile(in, profile);

  // The scripted draws first, then a generator of the same kind as the game's own, seeded
  // from the input.
  auto draws = std::make_shared<std::deque<int>>();
  auto state = std::make_shared<std::uint32_t>(static_cast<std::uint32_t>(in.I32()));
  for (int k = in.Byte(); k > 0; --k) draws->push_back(in.U16() & 0x7FFF);
  SetRandomSource([draws, state] {
    if (draws->empty()) {
      *state = *state * 214013u + 2531011u;
      return static_cast<int>((*state >> 16) & 0x7FFF);
    }
    const int raw = draws->front();
    draws->pop_front();
    return raw;
  });

  InputHost host(in);
  CVTrixDoc doc(&profile);
  doc.SetHost(&host);
  host.doc = &doc;
  CGameSession session(doc);
  StartGame(in, session);
  CheckPlay(doc, "new game");
  if (!EndIfOver(in, session)) return Stop();

  while (!in.Empty()) {
    const int cash = doc.m_nCash, bank = doc.m_nBank, debt = doc.m_nDebt;
    const std::uint8_t op = in.Byte();
    std::string what;
    switch (op % 13) {
      case 0:
        what = "new game";
        StartGame(in, session);
        break;
      case 1: {
        what = "jet";
        const std::uint8_t to = in.Byte();
        session.Jet(to < 248 ? to % kNumDistricts : in.I32());
        break;
      }
      case 2: {
        what = "buy";
        const int drug = in.Byte() % kNumDrugs;
        const vtrix::BuyOffer offer = vtrix::OfferBuy(doc, drug);
        if (offer.refusal.empty()) vtrix::BuyDrug(doc, drug, Amount(in, offer.question.maxAmount));
        break;
      }
      case 3: {
        what = "sell";
        const int drug = in.Byte() % kNumDrugs;
        if (doc.m_nDrugQty[drug] > 0)
          vtrix::SellDrug(doc, drug, Amount(in, vtrix::SellQuestion(doc, drug).maxAmount));
        break;
      }
      case 4: {
        what = "drop";
        const int drug = in.Byte() % kNumDrugs;
        if (doc.m_nDrugQty[drug] > 0)
          vtrix::DropDrug(doc, drug, Amount(in, vtrix::DropQuestion(doc, drug).maxAmount));
        break;
      }
      case 5: {
        what = "drag";
        const int drug = in.Byte() % kNumDrugs;
        if (in.Bit())
          vtrix::BuyDraggedMax(doc, drug);
        else
          vtrix::SellDraggedAll(doc, drug);
        break;
      }
      case 6:
        what = "finances";
        VisitFinances(in, doc);
        break;
      case 7: {
        what = "gun shop";
        vtrix::OpenGunShop(doc);
        const int gun = in.Byte() % kNumGuns;
        switch (in.Byte() % 3) {
          case 0: vtrix::BuyGun(doc, gun); break;
          case 1: vtrix::SellGuns(doc, gun, Amount(in, doc.m_nGunQty[gun])); break;
          default: vtrix::DropGuns(doc, gun, Amount(in, doc.m_nGunQty[gun])); break;
        }
        break;
      }
      case 8:
        what = "hospital";
        vtrix::VisitHospital(doc);
        break;
      case 9:
        what = "save and load";
        SaveAndLoad(session, host);
        break;
      case 10:
        what = "options";
        ChangeOptions(in, doc);
        break;
      case 11:
        what = "high scores";
        doc.RecordHighScore();
        break;
      default:
        what = "open a file";
        if (OpenForeignFile(in, session)) g_foreign = true;
        break;
    }
    CheckPlay(doc, what);
    // A file's net worth is taken as stored, whatever its money says; every rule that moves
    // money stores it anew.
    const bool opened = op % 13 == 12;
    if (!opened && (doc.m_nCash != cash || doc.m_nBank != bank || doc.m_nDebt != debt) &&
        doc.m_nNetWorth != vtrix_fuzz::NetWorthOf(doc))
      Fail(what + ": the net worth was not stored with the money");

    if (!EndIfOver(in, session)) return Stop();
  }

  return Stop();
}
