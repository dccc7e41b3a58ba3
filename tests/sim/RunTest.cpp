// Whole games through the real engine: the rules a run plays by, the strategies, and runs over
// several threads.
#include <gtest/gtest.h>

#include <numeric>

#include "SimReport.h"
#include "SimRun.h"

namespace {

using namespace vtrix::sim;

Rules RulesWith(std::initializer_list<std::tuple<const char*, const char*, int>> values) {
  MemoryProfile profile;
  for (const auto& [section, entry, value] : values) profile.WriteInt(section, entry, value);
  return Rules::FromProfile(profile);
}

TEST(SimRules, TheDefaultsDifferInNothingAndAnEditedSettingIsNamed) {
  EXPECT_TRUE(Rules::Defaults().DifferencesFromDefaults().empty());
  EXPECT_EQ(Rules::Defaults().Entries().size(), 12u * 6 + 8 + 4);

  const Rules edited = RulesWith({{"Preferences\\Cops", "JailCard", 100},
                                  {"Preferences\\Cops", "EscapeProb", -1},  // read as the default
                                  {"Preferences", "LoanMultiplier", 9}});
  EXPECT_EQ(edited.DifferencesFromDefaults(),
            (std::vector<std::string>{"Preferences\\Cops\\JailCard = 100",
                                      "Preferences\\LoanMultiplier = 9"}));
}

TEST(SimRules, AGameIsPlayedByTheRulesItIsGiven) {
  // With the lawyer winning every time, nobody ever goes to jail; with the defaults the random
  // player, who drops drugs and stays for the police, does.
  RunSettings settings{400, StrategyKind::Random, 11, 1};
  const auto jailed = [](const std::vector<GameResult>& results) {
    return std::count_if(results.begin(), results.end(),
                         [](const GameResult& r) { return r.jailCount > 0; });
  };
  EXPECT_GT(jailed(RunGames(Rules::Defaults(), settings)), 0);
  EXPECT_EQ(jailed(RunGames(RulesWith({{"Preferences\\Cops", "JailCard", 100}}), settings)), 0);
}

TEST(SimRun, TheSameSeedGivesTheSameGamesOnAnyNumberOfThreads) {
  for (StrategyKind kind : AllStrategies()) {
    const auto one = RunGames(Rules::Defaults(), {700, kind, 2024, 1});
    const auto three = RunGames(Rules::Defaults(), {700, kind, 2024, 3});
    ASSERT_EQ(one.size(), 700u);
    EXPECT_TRUE(one == three) << StrategyName(kind);
    EXPECT_FALSE(one == RunGames(Rules::Defaults(), {700, kind, 2025, 1})) << StrategyName(kind);
  }
}

TEST(SimRun, AGameDependsOnlyOnTheRunSeedAndItsIndex) {
  GamePlayer player(Rules::Defaults(), StrategyKind::Greedy);
  const GameResult alone = player.Play(5, 123);
  const auto run = RunGames(Rules::Defaults(), {200, StrategyKind::Greedy, 5, 2});
  EXPECT_EQ(run[123], alone);
  EXPECT_EQ(alone.seed, GameSeed(5, 123));
  EXPECT_NE(GameSeed(5, 123), GameSeed(5, 124));
  EXPECT_NE(GameSeed(5, 123), GameSeed(6, 123));
}

TEST(SimRun, ProgressIsReportedUpToTheLastGame) {
  std::int64_t last = -1;
  bool ordered = true;
  RunGames(Rules::Defaults(), {3000, StrategyKind::Cautious, 1, 2},
           [&](std::int64_t done, std::int64_t total) {
             EXPECT_EQ(total, 3000);
             ordered = ordered && done >= last;
             last = done;
           },
           std::chrono::milliseconds(1));
  EXPECT_TRUE(ordered);
  EXPECT_EQ(last, 3000);
}

// Each strategy plays whole games that end the way a game ends, keeps the document's books
// straight, and keeps to its own character.
class StrategyGames : public ::testing::TestWithParam<StrategyKind> {};

TEST_P(StrategyGames, PlayWholeGamesThatKeepTheBooksStraight) {
  GamePlayer player(Rules::Defaults(), GetParam());
  int gunsAtEnd = 0, borrowedAtEnd = 0;
  for (std::uint64_t i = 0; i < 300; ++i) {
    const GameResult r = player.Play(77, i);
    const CVTrixDoc& doc = player.Document();
    SCOPED_TRACE(testing::Message() << "game " << i);

    // A game ends by death, or on the last day (or past it, after jail on the last day).
    if (r.Died()) {
      EXPECT_LE(r.health, 0);
      EXPECT_EQ(r.deathDay, r.lastDay);
    } else {
      EXPECT_GT(r.health, 0);
      EXPECT_GE(r.lastDay, doc.m_nNumDays);
    }
    EXPECT_EQ(r.netWorth, r.cash + r.bank - r.debt);
    EXPECT_GE(r.cash, 0);
    EXPECT_GE(r.bank, 0);

    int units = 0, guns = 0, gunRoom = 0;
    for (int d = 0; d < kNumDrugs; ++d) {
      EXPECT_GE(doc.m_nDrugQty[d], 0);
      units += doc.m_nDrugQty[d];
    }
    for (int g = 0; g < kNumGuns; ++g) {
      guns += doc.m_nGunQty[g];
      gunRoom += doc.m_nGunQty[g] * doc.m_arrGuns[g].Space;
    }
    EXPECT_EQ(doc.m_nGuns, guns);
    EXPECT_EQ(doc.m_nCoatUsed, units + gunRoom);
    EXPECT_LE(doc.m_nCoatUsed, doc.m_nCoatSize);

    // Spells in jail are counted on the days they began.
    int daysMarked = 0;
    for (int d = 1; d < 64; ++d) daysMarked += r.JailedOn(d);
    EXPECT_LE(daysMarked, r.jailCount);
    EXPECT_EQ(daysMarked > 0, r.jailCount > 0);

    gunsAtEnd += doc.m_nGuns > 0;
    borrowedAtEnd += r.debt > 0;
  }

  switch (GetParam()) {
    case StrategyKind::Cautious:
      // Never buys a gun; clears the debt in most games.
      EXPECT_EQ(gunsAtEnd, 0);
      EXPECT_LT(borrowedAtEnd, 150);
      break;
    case StrategyKind::Greedy:
      EXPECT_GT(gunsAtEnd, 0);
      break;
    case StrategyKind::Random:
      break;
  }
}

TEST_P(StrategyGames, SurviveAChaseInWhichNobodyEscapesAndNobodyHits) {
  // Running and fighting can then never end a chase: the player must give up in the end.
  const Rules stalemate = RulesWith({{"Preferences\\Cops", "EscapeProb", 0},
                                     {"Preferences\\Cops", "DeputyEscape", 0},
                                     {"Preferences\\Cops", "HitProb", 0},
                                     {"Preferences\\Cops", "DeputyHit", 0},
                                     {"Preferences\\Cops", "Toughness", 1000}});
  const auto results = RunGames(stalemate, {200, GetParam(), 3, 1});
  EXPECT_EQ(results.size(), 200u);
  for (const GameResult& r : results) EXPECT_FALSE(r.Died());
}

INSTANTIATE_TEST_SUITE_P(Sim, StrategyGames, ::testing::ValuesIn(AllStrategies()),
                         [](const auto& info) { return std::string(StrategyName(info.param)); });

TEST(SimStrategies, PlayDifferently) {
  // Same seed, same rules: the three players end their games apart.
  std::vector<double> means;
  for (StrategyKind kind : AllStrategies())
    means.push_back(Summarise(RunGames(Rules::Defaults(), {500, kind, 9, 2})).mean);
  EXPECT_NE(means[0], means[1]);
  EXPECT_NE(means[1], means[2]);
  EXPECT_NE(means[0], means[2]);
}

}  // namespace
