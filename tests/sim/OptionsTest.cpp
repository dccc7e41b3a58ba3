// The command line of vantorix-sim as the library reads it.
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "GameHost.h"
#include "Hospital.h"
#include "RandomRange.h"
#include "SimCli.h"
#include "Strategy.h"
#include "VTrixDoc.h"

namespace {

using vtrix::sim::Options;
using vtrix::sim::ParseOptions;
using vtrix::sim::StrategyKind;

Options Parse(std::vector<std::string> args) {
  const auto parsed = ParseOptions(args);
  EXPECT_TRUE(parsed.options) << parsed.error;
  return parsed.options.value_or(Options{});
}

TEST(SimOptions, ReadsEveryOptionInBothSpellings) {
  const Options o = Parse({"--games", "250", "--strategy", "greedy", "--seed",
                           "18446744073709551615", "--threads=3", "--defaults", "--csv=out.csv"});
  EXPECT_EQ(o.games, 250);
  EXPECT_EQ(o.strategy, StrategyKind::Greedy);
  EXPECT_EQ(o.seed, 18446744073709551615ull);
  EXPECT_EQ(o.threads, 3);
  EXPECT_TRUE(o.defaults);
  EXPECT_EQ(o.csvPath, "out.csv");
  EXPECT_FALSE(o.help);
}

TEST(SimOptions, DefaultsAreCautiousTheSavedRulesAFreshSeedAndOneThreadAProcessor) {
  const Options o = Parse({"--games=1"});
  EXPECT_EQ(o.strategy, StrategyKind::Cautious);
  EXPECT_FALSE(o.defaults);
  EXPECT_FALSE(o.seed.has_value());
  EXPECT_FALSE(o.threads.has_value());
  EXPECT_TRUE(o.csvPath.empty());
}

TEST(SimOptions, HelpNeedsNothingElse) {
  EXPECT_TRUE(Parse({"--help"}).help);
  EXPECT_TRUE(Parse({"--strategy", "nonsense", "-h"}).help);
}

TEST(SimOptions, EveryStrategyIsKnownByItsName) {
  for (StrategyKind kind : vtrix::sim::AllStrategies()) {
    const std::string name(vtrix::sim::StrategyName(kind));
    EXPECT_EQ(Parse({"--games", "1", "--strategy", name}).strategy, kind) << name;
  }
}

// Each refused command line, and the words of its message that tell the player what is wrong.
TEST(SimOptions, RefusesBadInputWithAMessageThatSaysWhy) {
  const struct {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{}, "--games is required"},
      {{"--strategy", "cautious"}, "--games is required"},
      {{"--games", "0"}, "at least 1, not 0"},
      {{"--games", "-5"}, "at least 1, not -5"},
      {{"--games", "abc"}, "whole number of games, not \"abc\""},
      {{"--games", "1.5"}, "whole number of games, not \"1.5\""},
      {{"--games", " 7"}, "whole number of games"},
      {{"--games", ""}, "whole number of games"},
      {{"--games", "10000001"}, "at most 10000000"},
      {{"--games", "99999999999999999999999"}, "at most 10000000"},
      {{"--games"}, "--games needs a value"},
      {{"--games", "5", "--strategy", "bold"}, "unknown strategy \"bold\" (choose cautious, greedy or random)"},
      {{"--games", "5", "--strategy", "Cautious"}, "unknown strategy"},
      {{"--games", "5", "--seed", "-1"}, "--seed needs a whole number"},
      {{"--games", "5", "--seed", "18446744073709551616"}, "--seed needs a whole number"},
      {{"--games", "5", "--threads", "0"}, "--threads needs a whole number from 1 to 256"},
      {{"--games", "5", "--threads", "257"}, "from 1 to 256"},
      {{"--games", "5", "--threads", "two"}, "from 1 to 256, not \"two\""},
      {{"--games", "5", "--csv", ""}, "--csv needs a file name"},
      {{"--games", "5", "--csv"}, "--csv needs a value"},
      {{"--games", "5", "--defaults=no"}, "--defaults takes no value"},
      {{"--games", "5", "--fast"}, "unknown option \"--fast\""},
      {{"--games", "5", "games.csv"}, "unexpected argument \"games.csv\""},
  };
  for (const auto& c : cases) {
    std::string line;
    for (const auto& a : c.args) line += "[" + a + "] ";
    const auto parsed = ParseOptions(c.args);
    EXPECT_FALSE(parsed.options) << line;
    EXPECT_NE(parsed.error.find(c.says), std::string::npos) << line << "gave: " << parsed.error;
  }
}

// Asks the engine its offers with exact draws and says Yes to each, so that the price an offer
// names can be checked against what the engine then charges.
class OfferHost : public GameHost {
 public:
  void AppendLog(const std::string&) override {}
  std::string LogText() const override { return {}; }
  void SetLogText(const std::string&) override {}
  void UpdateViews() override {}
  void ShowMessage(const std::string&) override {}
  bool AskYesNo(const std::string& question) override {
    questions.push_back(question);
    return true;
  }
  ChaseChoice ChooseInChase(const ChaseView&) override { return ChaseChoice::Stay; }
  void ShowChase(const ChaseView&) override {}
  bool AskPlayerName(std::string&, const std::string&) override { return false; }
  void PlaySound(const std::string&) override {}
  std::vector<std::string> questions;
};

// Raw values for RandomRange, in order; restores the built-in generator when it ends.
class RawDraws {
 public:
  explicit RawDraws(std::deque<int> raw) : m_raw(std::move(raw)) {
    SetRandomSource([this] {
      EXPECT_FALSE(m_raw.empty()) << "more draws than scripted";
      if (m_raw.empty()) return 0;
      const int r = m_raw.front();
      m_raw.pop_front();
      return r;
    });
  }
  ~RawDraws() {
    SetRandomSource(nullptr);
    EXPECT_TRUE(m_raw.empty()) << m_raw.size() << " scripted draws were not used";
  }
  RawDraws(const RawDraws&) = delete;
  RawDraws& operator=(const RawDraws&) = delete;

 private:
  std::deque<int> m_raw;
};

TEST(SimOffers, TellsTheEnginesQuestionsApartAndReadsTheirPrice) {
  using vtrix::sim::Offer;
  constexpr int kHalf = 16384;   // the middle of a draw's range
  const struct {
    const char* what;
    Offer kind;
    std::deque<int> raw;
    std::function<void(CVTrixDoc&)> ask;
  } cases[] = {
      // The day's offer: below 50 the coat (then its price), else a gun (then which one).
      {"the trenchcoat", Offer::Trenchcoat, {0, kHalf}, [](CVTrixDoc& d) { d.OfferPurchase(); }},
      {"a Baretta", Offer::Gun, {32767, 0}, [](CVTrixDoc& d) { d.OfferPurchase(); }},
      {"a .38", Offer::Gun, {32767, 8192}, [](CVTrixDoc& d) { d.OfferPurchase(); }},
      {"a Saturday Night Special", Offer::Gun, {32767, 32767},
       [](CVTrixDoc& d) { d.OfferPurchase(); }},
      {"the hospital's doctor", Offer::Doctor, {kHalf},
       [](CVTrixDoc& d) { vtrix::VisitHospital(d); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    OfferHost host;
    CVTrixDoc doc;
    doc.SetHost(&host);
    doc.m_nCash = 100000;
    doc.m_nHealth = 40;
    {
      RawDraws draws(c.raw);
      c.ask(doc);
    }
    ASSERT_EQ(host.questions.size(), 1u);
    const auto offer = vtrix::sim::ReadOffer(host.questions[0]);
    EXPECT_EQ(offer.kind, c.kind) << host.questions[0];
    EXPECT_EQ(offer.price, 100000 - doc.m_nCash) << host.questions[0];
  }

  const auto other = vtrix::sim::ReadOffer("Are you sure you wish to erase all the high scores?");
  EXPECT_EQ(other.kind, Offer::Other);
  EXPECT_EQ(other.price, 0);
}

}  // namespace
