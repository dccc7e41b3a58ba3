// A front end knows nothing of how a police chase goes: it answers the player's choice when
// asked, and the engine plays the rest (the siren, the heading, the rounds, the doctor, the
// end). Whole games through the session, with hosts of one answer each.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameHost.h"
#include "GameSize.h"
#include "GunShop.h"
#include "HeadlessHost.h"
#include "RandomRange.h"
#include "Session.h"
#include "VTrixDoc.h"

namespace {

// The whole of a front end's part in a chase: fight when there are guns, else run.
class FightWhenItCan : public HeadlessHost {
 public:
  ChaseChoice ChooseInChase(const ChaseView& chase) override {
    asked.push_back(chase);
    return chase.canFight ? ChaseChoice::Fight : ChaseChoice::Run;
  }
  std::vector<ChaseView> asked;
};

// Goes round the districts trading nothing; when `armed`, it is given the money for a gun and
// buys one whenever it has none.
class Traveller : public DayPlayer {
 public:
  explicit Traveller(bool armed) : m_bArmed(armed) {}
  int StartDistrict() override { return 0; }
  void PlayDay(CGameSession& session) override {
    CVTrixDoc& doc = session.Doc();
    if (!m_bArmed || doc.m_nGuns > 0) return;
    if (doc.m_nCash < 10000) {
      doc.m_nCash = 10000;
      doc.StoreNetWorth();
    }
    vtrix::BuyGun(doc, 0);
  }
  int NextDistrict(CGameSession& session) override {
    return (session.Doc().m_nLocation + 1) % kNumDistricts;
  }

 private:
  bool m_bArmed;
};

std::string StandardHeading(int cops) {
  if (cops == 1) return "Office HardAss is chasing you!";
  return "Officer HardAss and " + std::to_string(cops - 1) + " of his deputies are  chasing you!";
}

// One whole game from `seed`, with `host` answering and a traveller playing the days.
DayState PlayGame(GameHost& host, unsigned seed, bool armed) {
  CVTrixDoc doc;
  doc.SetHost(&host);
  CGameSession session(doc);
  Traveller player(armed);
  SeedRandom(seed);
  return PlayWholeGame(session, player);
}

TEST(ChaseHost, AHostThatOnlyChoosesPlaysWholeGamesWithChases) {
  for (const bool armed : {false, true}) {
    SCOPED_TRACE(armed ? "armed" : "unarmed");
    int chases = 0, fights = 0;
    for (unsigned seed = 1; seed <= 40; ++seed) {
      FightWhenItCan host;
      const DayState end = PlayGame(host, seed, armed);

      EXPECT_TRUE(end == DayState::Dead || end == DayState::LastDay) << "seed " << seed;
      // Each chase opens with its heading and asks again, round after round, until it ends.
      for (std::size_t k = 0; k < host.asked.size(); ++k) {
        const ChaseView& view = host.asked[k];
        EXPECT_FALSE(view.over);
        EXPECT_GE(view.health, 1) << "a dead player is not asked";
        EXPECT_EQ(view.canFight, view.guns > 0);
        if (view.round == 0) {
          ++chases;
          EXPECT_EQ(view.heading, StandardHeading(view.cops)) << "seed " << seed;
        } else {
          ASSERT_GT(k, 0u);
          EXPECT_EQ(view.round, host.asked[k - 1].round + 1) << "seed " << seed;
        }
        if (view.canFight) ++fights;
      }
    }
    EXPECT_GT(chases, 0);
    EXPECT_EQ(fights > 0, armed);
  }
  SeedRandom(1);
}

// Without an answer of its own, a host without screens stays and is searched, which ends every
// chase at once and never kills: each game reaches its last day.
TEST(ChaseHost, TheHeadlessHostStays) {
  class Counting : public HeadlessHost {
   public:
    void ShowChase(const ChaseView& chase) override {
      if (chase.over) ++ended;
    }
    int ended = 0;
  };
  int chases = 0;
  for (unsigned seed = 1; seed <= 40; ++seed) {
    Counting host;
    EXPECT_EQ(PlayGame(host, seed, false), DayState::LastDay) << "seed " << seed;
    chases += host.ended;
  }
  EXPECT_GT(chases, 0);
  SeedRandom(1);
}

}  // namespace
