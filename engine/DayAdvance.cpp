// A new game, the day advance, and what may happen on the way: offers and encounters.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "CarriedGoods.h"
#include "GameHost.h"
#include "RandomRange.h"
#include "SafeMath.h"
#include "ShownNames.h"
#include "Translate.h"
#include "VTrixDoc.h"

namespace {

// amount times factor in double precision, truncated toward zero, held to the 32-bit range.
int Grow(int amount, double factor) {
  const double grown = std::trunc(static_cast<double>(amount) * factor);
  if (grown >= static_cast<double>(std::numeric_limits<int>::max()))
    return std::numeric_limits<int>::max();
  if (grown <= static_cast<double>(std::numeric_limits<int>::min()))
    return std::numeric_limits<int>::min();
  return static_cast<int>(grown);
}

bool Ask(GameHost* host, const std::string& question) {
  // Without screens nobody can say Yes: the offer is declined.
  return host != nullptr && host->AskYesNo(question);
}

}  // namespace

void CVTrixDoc::NewGame() {
  m_nDrugQty.fill(0);
  m_nDrugAvgPrice.fill(0);
  m_nDrugPrice.fill(0);
  m_nDrugEvent.fill(0);
  m_nGunQty.fill(0);
  m_nGunAvgPrice.fill(0);

  m_nGuns = 0;
  m_nCash = kStartingCash;
  m_nBank = 0;
  m_nCoatUsed = 0;
  m_nDebt = kStartingDebt;
  m_nDay = 1;
  m_bCanBorrow = 1;
  m_bCanBuyGun = 1;
  m_nNetWorth = kStartingNetWorth;
  m_nCoatSize = kStartingCoatSize;
  m_nHealth = 100;

  m_history.Clear();
  m_history.BeginDay(m_nDay, m_nNetWorth);

  // The first day has its event before any price exists; the market is drawn whatever
  // the event did, even after a death in a chase.
  RollDailyEvent();
  SetDailyPrices();
}

void CVTrixDoc::Jet(int destination) {
  m_nDay = vtrix::Add(m_nDay, 1);
  // The screens only offer districts 0..7; anything else is held to that range so that no
  // reader of m_nLocation indexes outside the district table.
  m_nLocation = std::clamp(destination, 0, kNumDistricts - 1);
  // The day begins with what the player brings to it; the interest below is its first change.
  m_history.BeginDay(m_nDay, m_nNetWorth);

  m_nDebt = Grow(m_nDebt, 1.1);
  m_nBank = Grow(m_nBank, 1.05);
  m_bCanBorrow = 1;
  m_bCanBuyGun = 1;
  StoreNetWorth();

  RollDailyEvent();
  if (m_nHealth <= 0) return;  // dead: the caller ends the game; no new market

  // Days in jail may have carried the day past the last one.
  if (m_nDay > m_nNumDays) m_nDay = m_nNumDays;
  SetDailyPrices();
}

void CVTrixDoc::RollDailyEvent() {
  // The richer the player, the more often something happens.
  int ceiling = 100;
  if (m_nNetWorth > 3000000)
    ceiling = 130;
  else if (m_nNetWorth > 1000000)
    ceiling = 115;

  if (RandomRange(0, ceiling) <= 75) return;

  const int kind = RandomRange(0, 100);
  if (kind < 33)
    OfferPurchase();
  else if (kind < 50)
    RandomEncounter();
  else
    StartCopChase(std::string(), std::string());
}

void CVTrixDoc::OfferPurchase() {
  if (RandomRange(0, 100) < 50) {
    const int price = RandomRange(m_nCoatPriceMin, m_nCoatPriceMax);
    if (price > m_nCash) return;
    // TRANSLATORS: %1 is the price, in dollars.
    if (!Ask(m_pHost, vtrix::Fill(vtrix::Tr("Would you like to buy a bigger trenchcoat for $%1?"),
                                  std::to_string(price))))
      return;
    m_nCoatSize = vtrix::Add(m_nCoatSize, kCoatGrowth);
    m_nCash = vtrix::Sub(m_nCash, price);
    StoreNetWorth();
    return;
  }

  const int g = RandomRange(0, kNumGuns);
  const GunType& gun = m_arrGuns[g];
  const int price = vtrix::Div(gun.Price, 10);
  if (price > m_nCash || gun.Space > FreeRoom()) return;
  // TRANSLATORS: %1 is the gun's name, %2 its price in dollars.
  if (!Ask(m_pHost, vtrix::Fill(vtrix::Tr("Would you like to buy a %1 for $%2?"),
                                vtrix::ShownGunName(*this, g), std::to_string(price))))
    return;
  vtrix::AddUnitsAtPrice(*this, vtrix::GunLine(*this, g), 1, price);
}

void CVTrixDoc::RandomEncounter() {
  std::string text;
  const int a = RandomRange(0, 100);

  if (a < 10) {
    text = vtrix::Tr("You were mugged in the subway!");
    const int r = RandomRange(80, 95);
    // 1001, not 100: the mugger leaves about a tenth of the cash.
    m_nCash = vtrix::Div(std::int64_t{m_nCash} * r, 1001);
    StoreNetWorth();
  } else if (a < 30) {
    const int u = RandomRange(3, 7);
    int j = PickCarriedDrug(u);
    if (u > FreeRoom()) {
      if (j == -1) j = RandomRange(0, kNumDrugs);
      // TRANSLATORS: %1 units (3 to 6) of the drug %2.
      text = vtrix::Fill(vtrix::TrN("Your friend tries to give you %1 %2, but you don't have enough room!",
                                    "Your friend tries to give you %1 %2, but you don't have enough room!",
                                    u),
                         std::to_string(u), vtrix::ShownDrugName(*this, j));
    } else if (j == -1) {
      const int d = RandomRange(0, kNumDrugs);
      // TRANSLATORS: %1 units (3 to 6) of the drug %2.
      text = vtrix::Fill(vtrix::TrN("You meet a friend! He gives you %1 %2",
                                    "You meet a friend! He gives you %1 %2", u),
                         std::to_string(u), vtrix::ShownDrugName(*this, d));
      m_nDrugQty[d] = vtrix::Add(m_nDrugQty[d], u);
      m_nCoatUsed = vtrix::Add(m_nCoatUsed, u);
    } else {
      // TRANSLATORS: %1 units (3 to 6) of the drug %2.
      text = vtrix::Fill(vtrix::TrN("You meet a friend! You give him %1 %2",
                                    "You meet a friend! You give him %1 %2", u),
                         std::to_string(u), vtrix::ShownDrugName(*this, j));
      m_nDrugQty[j] = vtrix::Sub(m_nDrugQty[j], u);
      m_nCoatUsed = vtrix::Sub(m_nCoatUsed, u);
    }
  } else if (a < 50) {
    const int u = RandomRange(3, 7);
    const int j = PickCarriedDrug(u);
    if (j != -1) {
      // The blocks are told; the units lost are not.
      const int blocks = RandomRange(3, 7);
      // TRANSLATORS: %1 blocks (3 to 6); %2 is the drug's name.
      text = vtrix::Fill(
          vtrix::TrN("Police dogs chase you for %1 blocks! You dropped some %2!  That's a drag, man!",
                     "Police dogs chase you for %1 blocks! You dropped some %2!  That's a drag, man!",
                     blocks),
          std::to_string(blocks), vtrix::ShownDrugName(*this, j));
      m_nDrugQty[j] = vtrix::Sub(m_nDrugQty[j], u);
      m_nCoatUsed = vtrix::Sub(m_nCoatUsed, u);
    } else {
      const int d = RandomRange(0, kNumDrugs);
      const int e = RandomRange(3, 7);
      const bool room = e <= FreeRoom();
      // TRANSLATORS: %1 units (3 to 6) of the drug %2.
      text = vtrix::Fill(
          room ? vtrix::TrN("You find %1 %2 on a dead dude in the subway!",
                            "You find %1 %2 on a dead dude in the subway!", e)
               : vtrix::TrN("You find %1 %2 on a dead dude in the subway, but you don't have room for it!",
                            "You find %1 %2 on a dead dude in the subway, but you don't have room for it!",
                            e),
          std::to_string(e), vtrix::ShownDrugName(*this, d));
      if (room) {
        m_nDrugQty[d] = vtrix::Add(m_nDrugQty[d], e);
        m_nCoatUsed = vtrix::Add(m_nCoatUsed, e);
      }
    }
  } else if (a < 60 && std::int64_t{m_nDrugQty[2]} + m_nDrugQty[11] > 0) {
    // The brownies are made with drug 2 or drug 11, whatever their names; the one carried
    // in the larger quantity (so a positive one) is eaten, no more than is carried.
    const int drug = m_nDrugQty[11] > m_nDrugQty[2] ? 11 : 2;
    const int e = std::min(RandomRange(2, 6), m_nDrugQty[drug]);
    // TRANSLATORS: %1 is the drug's name.
    text = vtrix::Fill(vtrix::Tr("Your mama made brownies with some of your %1!  They were great!"),
                       vtrix::ShownDrugName(*this, drug));
    m_nDrugQty[drug] -= e;
    m_nCoatUsed = vtrix::Sub(m_nCoatUsed, e);
  } else if (a >= 65) {
    const int d = RandomRange(1, 10);
    if (m_nCash < d) {
      // TRANSLATORS: %1 is one of the "stop to" phrases, "have a beer" and the like.
      text = vtrix::Fill(vtrix::Tr("You would have liked to %1, but you don't have the cash!"),
                         vtrix::ShownStopTo(*this, RandomRange(0, kNumStopTo)));
    } else {
      // TRANSLATORS: %1 is one of the "stop to" phrases, "have a beer" and the like.
      text = vtrix::Fill(vtrix::Tr("You stopped to %1"),
                         vtrix::ShownStopTo(*this, RandomRange(0, kNumStopTo)));
      m_nCash -= d;
      StoreNetWorth();
    }
  }

  Announce(text);
}

int CVTrixDoc::PickCarriedDrug(int n) {
  // Five blind tries: a drug carried in quantity can be missed.
  for (int attempt = 0; attempt < 5; ++attempt) {
    const int i = RandomRange(0, kNumDrugs);
    if (m_nDrugQty[i] >= n) return i;
  }
  return -1;
}
