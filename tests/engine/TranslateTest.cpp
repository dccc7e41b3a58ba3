// The engine's one text path: Fill's placeholders, the plural rule of a language with three
// forms, the English kept byte for byte without a catalog, and whole scripted games whose every
// shown text passes through a catalog.
#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "AmountQuestion.h"
#include "CopChase.h"
#include "DrugTrade.h"
#include "Finances.h"
#include "GameHost.h"
#include "GunShop.h"
#include "HighScores.h"
#include "Hospital.h"
#include "Profile.h"
#include "RandomRange.h"
#include "Session.h"
#include "SharedTexts.h"
#include "ShownNames.h"
#include "TestSupport.h"
#include "Translate.h"
#include "VTrixDoc.h"

namespace {

using vtrix::Fill;

// Installs a catalog for one test and always takes it away again.
class CatalogInstalled {
 public:
  explicit CatalogInstalled(const vtrix::Catalog* catalog) { vtrix::SetCatalog(catalog); }
  ~CatalogInstalled() { vtrix::SetCatalog(nullptr); }
  CatalogInstalled(const CatalogInstalled&) = delete;
  CatalogInstalled& operator=(const CatalogInstalled&) = delete;
};

// --- Fill ---------------------------------------------------------------------------------

TEST(FillTest, PutsEachArgumentWhereItsNumberStands) {
  struct Case {
    const char* text;
    std::vector<std::string> args;
    const char* filled;
  } cases[] = {
      {"%1 and %2", {"a", "b"}, "a and b"},
      {"%2 before %1", {"a", "b"}, "b before a"},                    // a language's own order
      {"%1, %1 again", {"x"}, "x, x again"},
      {"%1 then %2", {"%2", "[two]"}, "%2 then [two]"},               // never read twice
      {"%1", {"%1%1"}, "%1%1"},
      {"%1 and %3", {"a", "b"}, "a and %3"},                         // missing: left as it is
      {"100% of %1, %0 and %", {"it"}, "100% of it, %0 and %"},      // not placeholders
      {"%1%2%3%4%5%6%7%8%9", {"1", "2", "3", "4", "5", "6", "7", "8", "9"}, "123456789"},
      {"%10", {"a"}, "a0"},                                          // one digit only
      {"", {"a"}, ""},
      {"Cash $%1", {""}, "Cash $"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<std::string_view> views(c.args.begin(), c.args.end());
    EXPECT_EQ(vtrix::FillArgs(c.text, views.data(), views.size()), c.filled);
  }
  EXPECT_EQ(Fill("%2 %1 %3", "one", std::string("two"), std::string_view("three")),
            "two one three");
}

// --- No catalog: the English, byte for byte -------------------------------------------------

TEST(EnglishTest, WithoutACatalogEveryCallGivesBackItsEnglish) {
  ASSERT_EQ(vtrix::CurrentCatalog(), nullptr);
  const char* text = "Withdrawl Money";
  EXPECT_EQ(vtrix::Tr(text), text);
  EXPECT_EQ(vtrix::TrC("drug", text), text);
  const char* one = "%1 day";
  const char* many = "%1 days";
  for (const long long n : {0LL, 1LL, 2LL, -1LL, -2LL, 22LL}) {
    SCOPED_TRACE(n);
    const char* expected = (n == 1 || n == -1) ? one : many;
    EXPECT_EQ(vtrix::TrN(one, many, n), expected);
    EXPECT_EQ(vtrix::TrNC("jail", one, many, n), expected);
  }

  CVTrixDoc doc;
  doc.m_arrDrugs[1].Name = "Moonrock";
  EXPECT_EQ(vtrix::ShownDrugName(doc, 0), "Acid");
  EXPECT_EQ(vtrix::ShownDrugName(doc, 1), "Moonrock");
  EXPECT_EQ(vtrix::ShownDistrictName(doc, 2), "Central Park");
  EXPECT_EQ(vtrix::ShownGunName(doc, 1), ".38");
  EXPECT_EQ(vtrix::ShownStopTo(doc, 3), "smoke a Djarum");
  EXPECT_EQ(vtrix::ShownCheapText(doc, 2), "The Marrakesh Express has arrived!");
  EXPECT_EQ(vtrix::ShownAlive("Yes"), "Yes");
  EXPECT_EQ(vtrix::ShownDrugName(doc, 12), "");   // past the table: nothing, no crash
}

// --- A language with three plural forms -------------------------------------------------------

// Polish's rule: 1; 2-4, 22-24, 32-34... but not 12-14; everything else.
int PolishForm(std::uint64_t n) {
  if (n == 1) return 0;
  if (n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 10 || n % 100 >= 20)) return 1;
  return 2;
}

// Every plural text comes back as "<form>:%1", and the English pair it was asked for is kept.
class ThreeFormCatalog : public vtrix::Catalog {
 public:
  const char* Find(const char*, const char*) const override { return nullptr; }
  const char* FindPlural(const char* context, const char* one, const char* many,
                         std::uint64_t n) const override {
    asked.emplace_back(context ? context : "", std::string(one) + "|" + many);
    static const char* const forms[] = {"one:%1", "few:%1", "many:%1"};
    return forms[PolishForm(n)];
  }
  mutable std::vector<std::pair<std::string, std::string>> asked;
};

TEST(PluralTest, TheLanguagesOwnRulePicksTheForm) {
  ThreeFormCatalog catalog;
  CatalogInstalled installed(&catalog);
  struct Case {
    int n;
    const char* shown;
  } cases[] = {{0, "many:0"}, {1, "one:1"}, {2, "few:2"}, {4, "few:4"}, {5, "many:5"},
               {12, "many:12"}, {22, "few:22"}, {25, "many:25"}, {112, "many:112"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(vtrix::CarryingText(c.n), c.shown);
  }
  ASSERT_FALSE(catalog.asked.empty());
  EXPECT_EQ(catalog.asked.back().second, "You are carrying %1|You are carrying %1");
}

TEST(PluralTest, TheChaseCountsItsDeputies) {
  ThreeFormCatalog catalog;
  CatalogInstalled installed(&catalog);
  CVTrixDoc doc;
  struct Case {
    int cops;
    const char* heading;
  } cases[] = {{2, "one:1"}, {3, "few:2"}, {6, "many:5"}, {23, "few:22"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cops);
    EXPECT_EQ(CCopChase(doc, c.cops).StandardChaseText(), c.heading);
  }
}

// --- Names: the built-in ones translated, the typed ones as typed ------------------------------

// Knows a few texts, each under its context only.
class SmallCatalog : public vtrix::Catalog {
 public:
  const char* Find(const char* context, const char* text) const override {
    const auto it = texts.find({context ? context : "", text});
    return it == texts.end() ? nullptr : it->second.c_str();
  }
  const char* FindPlural(const char*, const char*, const char*, std::uint64_t) const override {
    return nullptr;
  }
  std::map<std::pair<std::string, std::string>, std::string> texts{
      {{"drug", "Speed"}, "Speed (drug)"},
      {{"drug", "Acid"}, "Kwas"},
      {{"", "Speed"}, "Speed (no context)"},
      {{"district", "Bronx"}, "Bronks"},
      {{"gun", "Ruger"}, "Rugerka"},
      {{"stop to", "have a beer"}, "wypić piwo"},
      {{"", "Buying %1"}, "Kupujesz: %1"},
  };
};

TEST(ShownNamesTest, BuiltInNamesAreTranslatedUnderTheirContextTypedNamesStay) {
  SmallCatalog catalog;
  CatalogInstalled installed(&catalog);
  CVTrixDoc doc;
  doc.m_arrDrugs[1].Name = "Acid";     // typed over Cocaine: the player's word, not the built-in
  doc.m_arrDrugs[3].Name = "";         // typed empty
  EXPECT_EQ(vtrix::ShownDrugName(doc, 10), "Speed (drug)");
  EXPECT_EQ(vtrix::ShownDrugName(doc, 0), "Kwas");
  EXPECT_EQ(vtrix::ShownDrugName(doc, 1), "Acid");
  EXPECT_EQ(vtrix::ShownDrugName(doc, 3), "");
  EXPECT_EQ(vtrix::ShownDrugName(doc, 2), "Hashish");   // the catalog has no translation
  EXPECT_EQ(vtrix::ShownDistrictName(doc, 0), "Bronks");
  EXPECT_EQ(vtrix::ShownGunName(doc, 2), "Rugerka");
  EXPECT_EQ(vtrix::ShownStopTo(doc, 0), "wypić piwo");
  EXPECT_EQ(doc.m_arrDrugs[0].Name, "Acid");   // the table keeps its English

  // The market's rows show the names as the player sees them, and take them back.
  doc.m_nDrugPrice.fill(0);
  doc.m_nDrugPrice[0] = 300;
  doc.m_nDrugPrice[1] = 200;
  const std::vector<vtrix::DrugRow> rows = vtrix::DrugsForSaleRows(doc);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].name, "Kwas");
  EXPECT_EQ(rows[1].name, "Acid");
  EXPECT_EQ(vtrix::FindDrugFirst(doc, "Kwas"), 0);
  EXPECT_EQ(vtrix::FindDrugFirst(doc, "Acid"), 1);
  EXPECT_EQ(vtrix::OfferBuy(doc, 0).question.title, "Kupujesz: Kwas");
  EXPECT_EQ(vtrix::FindGun(doc, "Rugerka"), 2);
}

// --- Whole games through a pseudo-language -----------------------------------------------------

// Wraps every text as "[~text~]", the form chosen by English's rule.
class PseudoCatalog : public vtrix::Catalog {
 public:
  const char* Find(const char*, const char* text) const override { return Wrapped(text); }
  const char* FindPlural(const char*, const char* one, const char* many,
                         std::uint64_t n) const override {
    return Wrapped(n == 1 ? one : many);
  }
  mutable std::set<std::string> english;   // every text looked up

 private:
  const char* Wrapped(const char* text) const {
    english.insert(text);
    return held.insert("[~" + std::string(text) + "~]").first->c_str();
  }
  mutable std::set<std::string> held;
};

// What is left of a text once every "[~...~]", nested ones included, is taken out.
std::string OutsideTheCatalog(const std::string& text) {
  std::string left;
  int depth = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 2, "[~") == 0) {
      ++depth;
      ++i;
    } else if (depth > 0 && text.compare(i, 2, "~]") == 0) {
      --depth;
      ++i;
    } else if (depth == 0) {
      left += text[i];
    }
  }
  return left;
}

// Says yes and no in turn, runs, fights and stays in turn, and gives a name for a high score;
// keeps every text it is shown.
class RecordingHost : public GameHost {
 public:
  void AppendLog(const std::string& text) override {
    log += text;
    Shown("log", text);
  }
  std::string LogText() const override { return log; }
  void SetLogText(const std::string& text) override { log = text; }
  void UpdateViews() override {}
  void ShowMessage(const std::string& text) override { Shown("message", text); }
  bool AskYesNo(const std::string& question) override {
    Shown("question", question);
    return (++asked % 2) == 1;
  }
  ChaseChoice ChooseInChase(const ChaseView& chase) override {
    Shown("chase", chase.heading);
    const int turn = ++choices % 3;
    if (turn == 0 && chase.canFight) return ChaseChoice::Fight;
    return turn == 1 ? ChaseChoice::Run : ChaseChoice::Stay;
  }
  void ShowChase(const ChaseView& chase) override { Shown("chase", chase.heading); }
  bool AskPlayerName(std::string& name, const std::string& rank) override {
    Shown("rank", rank);
    name = "Moonrock Max";
    return true;
  }
  void PlaySound(const std::string&) override {}

  void Shown(const char* where, const std::string& text) { texts.emplace_back(where, text); }

  std::string log;
  int asked = 0;
  int choices = 0;
  std::vector<std::pair<std::string, std::string>> texts;
};

constexpr int kTypedDrug = 5;   // Xanax's row, renamed by the player

// Plays one game as a busy player would: every drug bought, sold and dropped where it can be,
// the bank, the loan shark, the gun shop and the hospital wherever they open.
void PlayGame(unsigned seed, CVTrixDoc& doc, RecordingHost& host) {
  SeedRandom(seed);
  std::mt19937 choose(seed);
  const auto pick = [&](int lo, int hi) {   // lo..hi, both included
    return hi <= lo ? lo : std::uniform_int_distribution<int>(lo, hi)(choose);
  };
  const auto shown = [&](const char* where, const std::string& text) { host.Shown(where, text); };
  const auto ask = [&](const vtrix::AmountQuestion& q) {
    shown("title", q.title);
    shown("info", q.info);
    shown("prompt", q.prompt);
    shown("check", vtrix::CheckAmountText("lots", 0, q.maxAmount).message);
    shown("check", vtrix::CheckAmountText("-1", 0, q.maxAmount).message);
    return q.maxAmount < 1 ? 0 : pick(1, q.maxAmount);
  };

  CGameSession session(doc);
  DayState state = session.NewGame(pick(0, kNumDistricts - 1));
  for (int day = 0; day < 60 && state != DayState::Dead; ++day) {
    if (state == DayState::OneDayLeft) shown("message", vtrix::Tr(CGameSession::kOneDayLeftText));
    shown("label", vtrix::CashLabel(doc));
    shown("label", vtrix::CoatLabel(doc));
    shown("label", vtrix::Tr(vtrix::kCurrentLocationText) +
                       vtrix::ShownDistrictName(doc, doc.m_nLocation));
    for (const vtrix::DrugRow& row : vtrix::DrugsForSaleRows(doc)) shown("name", row.name);

    for (int drug = 0; drug < kNumDrugs && doc.m_nHealth > 0; ++drug) {
      const vtrix::BuyOffer offer = vtrix::OfferBuy(doc, drug);
      if (!offer.refusal.empty()) {
        shown("refusal", offer.refusal);
      } else if (doc.m_nDrugPrice[drug] > 0) {
        vtrix::BuyDrug(doc, drug, ask(offer.question));
      }
      if (doc.m_nDrugQty[drug] > 0 && pick(0, 2) == 0)
        vtrix::SellDrug(doc, drug, ask(vtrix::SellQuestion(doc, drug)));
      if (doc.m_nDrugQty[drug] > 0 && pick(0, 5) == 0)
        vtrix::DropDrug(doc, drug, ask(vtrix::DropQuestion(doc, drug)));
    }
    if (doc.m_nHealth < 1) break;

    const DistrictServices services = session.ServicesHere();
    if (services.finances) {
      vtrix::FinanceCopies money = vtrix::OpenFinances(doc);
      for (int round = 0; round < 2; ++round) {
        if (const auto q = money.DepositQuestion()) money.Deposit(ask(*q) / 2);
        if (const auto q = money.WithdrawQuestion()) money.Withdraw(ask(*q) / 3);
        if (const auto q = money.RepayQuestion()) money.Repay(ask(*q));
        if (const auto q = money.BorrowQuestion()) money.Borrow(ask(*q));
        shown("refusal", money.DepositRefusal());
        shown("refusal", money.WithdrawRefusal());
        shown("refusal", money.BorrowRefusal());
      }
      money.WriteBack(doc);
    }
    if (services.gunShop) {
      vtrix::OpenGunShop(doc);
      for (const vtrix::GunRow& row : vtrix::GunsForSaleRows(doc)) {
        shown("name", row.name);
        shown("price", row.price);
      }
      shown("refusal", vtrix::BuyGun(doc, pick(0, kNumGuns - 1)).refusal);
      for (int gun = 0; gun < kNumGuns; ++gun) {
        if (doc.m_nGunQty[gun] > 0 && pick(0, 3) == 0)
          vtrix::SellGuns(doc, gun, ask(vtrix::SellGunsQuestion(doc, gun)));
        if (doc.m_nGunQty[gun] > 0 && pick(0, 5) == 0)
          vtrix::DropGuns(doc, gun, ask(vtrix::DropGunsQuestion(doc, gun)));
      }
    }
    if (services.hospital || doc.m_nHealth < 100) vtrix::VisitHospital(doc);

    if (state == DayState::LastDay) break;
    int next = pick(0, kNumDistricts - 2);
    if (next >= doc.m_nLocation) ++next;
    state = session.Jet(next);
  }
  shown("end", session.EndGame().message);
  for (const HighScoreRow& row : ReadHighScores(*doc.GetProfile()))
    shown("alive", vtrix::ShownAlive(row.Alive));

  // A saved game cut short, and one of another version.
  const std::string saved = session.Save();
  session.Open(saved.substr(0, saved.size() / 2));
  session.Open(std::string("\x00\x00\x00\x40", 4) + saved.substr(4));
}

TEST(PseudoLanguageTest, EveryTextAWholeGameShowsPassesThroughTheCatalog) {
  PseudoCatalog catalog;
  CatalogInstalled installed(&catalog);
  std::set<std::string> kinds;
  bool typedNameSeen = false;
  for (unsigned seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    MemoryProfile profile;
    CVTrixDoc doc(&profile);
    doc.m_arrDrugs[kTypedDrug].Name = "Moonrock";
    RecordingHost host;
    doc.SetHost(&host);
    PlayGame(seed, doc, host);

    for (const auto& [where, text] : host.texts) {
      if (text.find_first_not_of(" \r\n") == std::string::npos) continue;
      kinds.insert(where);
      if (where == "name" && text == "Moonrock") {
        typedNameSeen = true;   // the player's own word: shown as typed
        continue;
      }
      EXPECT_EQ(OutsideTheCatalog(text).find_first_not_of(" \r\n"), std::string::npos)
          << where << ": " << text;
      EXPECT_EQ(text.find("[~Moonrock~]"), std::string::npos) << where << ": " << text;
    }
  }
  SetRandomSource({});

  // The games went where the texts are: they did not pass for want of playing.
  EXPECT_TRUE(typedNameSeen);
  for (const char* kind : {"log", "message", "question", "chase", "rank", "title", "refusal",
                           "end", "alive", "name", "label", "check"})
    EXPECT_TRUE(kinds.count(kind)) << kind;
  for (const char* english :
       {"Office HardAss is chasing you!", "You stopped to %1", "You were mugged in the subway!",
        "Cops made a big %1 bust! Prices are outrageous!", "You lose him in the alleys.",
        "Would you like to buy a bigger trenchcoat for $%1?", "You kick ass!  You rank number %1",
        "This saved game cannot be read: %1", "Incorrect version or bad file.  Starting a new game....",
        "How much would you like to borrow?", "Do you pay a doctor $%1 to sew you up?"})
    EXPECT_TRUE(catalog.english.count(english)) << english;
}

}  // namespace
