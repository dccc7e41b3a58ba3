// The command line of vantorix-sim as the library reads it.
#include <gtest/gtest.h>

#include "SimCli.h"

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

TEST(SimOffers, TellsTheEnginesQuestionsApartAndReadsTheirPrice) {
  using vtrix::sim::Offer;
  const struct {
    const char* question;
    Offer kind;
    int price;
  } cases[] = {
      {"Would you like to buy a bigger trenchcoat for $245?", Offer::Trenchcoat, 245},
      {"Would you like to buy a Saturday Night Special for $310?", Offer::Gun, 310},
      {"Would you like to buy a .38 for $350?", Offer::Gun, 350},
      {"Do you pay a doctor $1234 to sew you up?", Offer::Doctor, 1234},
      {"Are you sure you wish to erase all the high scores?", Offer::Other, 0},
  };
  for (const auto& c : cases) {
    const auto offer = vtrix::sim::ReadOffer(c.question);
    EXPECT_EQ(offer.kind, c.kind) << c.question;
    EXPECT_EQ(offer.price, c.price) << c.question;
  }
}

}  // namespace
