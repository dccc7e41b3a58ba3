/*
 * Sets up a document at the starting position of a game and supplies the built-in catalogues of
 * drugs, districts, guns and stop phrases. Each catalogue is built once as a function-local static
 * and handed out by reference. The constructor copies the district, gun and phrase catalogues and
 * leaves the drug table to LoadPreferences. StoreNetWorth and RestartHistory keep the in-memory
 * history in step with the stored net worth and the day's market.
 */
#include "VTrixDoc.h"

#include <cstdint>

#include "SafeMath.h"
#include "Translate.h"

using vtrix::TrNoop;
using vtrix::TrNoopC;

CVTrixDoc::CVTrixDoc(Profile* profile) : m_pProfile(profile) {
  m_bGameOver = 0;
  m_bCanBorrow = 1;
  m_bCanBuyGun = 1;
  m_strPlayerName.clear();

  // Nothing is carried, so the coat-used count of 0 set below matches these empty quantities.
  m_nDrugAvgPrice.fill(0);
  m_nDrugQty.fill(0);
  m_nDrugPrice.fill(0);
  m_nDrugEvent.fill(0);
  m_nGunAvgPrice.fill(0);
  m_nGunQty.fill(0);

  m_nCash = kStartingCash;
  m_nGuns = 0;
  m_nDebt = kStartingDebt;
  m_nCoatSize = kStartingCoatSize;
  m_nNetWorth = kStartingNetWorth;
  m_nNumDays = 30;
  m_nHealth = 100;
  m_nBank = 0;
  m_nCoatUsed = 0;
  m_nDay = 1;
  m_nLocation = 0;

  m_arrDistricts = DefaultDistricts();
  m_arrGuns = DefaultGuns();
  m_strStopTo = DefaultStopTo();

  // These are set before LoadPreferences, so any value it reads from the profile replaces them
  // rather than being overwritten.
  m_nCheapDivide = 4;
  m_nCoatPriceMin = 200;
  m_nExpensiveMultiply = 4;
  m_nCoatPriceMax = 300;

  // Last: the drug table, the police tuning and the game options come from the profile where
  // it holds them (the default drug rows otherwise). No price is set until a game starts.
  LoadPreferences();
}

const std::array<DrugType, kNumDrugs>& CVTrixDoc::DefaultDrugs() {
  // Each row gives the name, the normal price range (upper bound exclusive), whether the price can
  // crash or spike, and the crash announcement. For example, Acid normally costs 1000 to 4399 and
  // can crash, while Cocaine can only spike and so has no announcement.
  static const std::array<DrugType, kNumDrugs> drugs = {{
      {TrNoopC("drug", "Acid"), 1000, 4400, 1, 0,
       TrNoop("The market is flooded with cheap home-made acid!")},
      {TrNoopC("drug", "Cocaine"), 15000, 29000, 0, 1, ""},
      {TrNoopC("drug", "Hashish"), 480, 1280, 1, 0, TrNoop("The Marrakesh Express has arrived!")},
      {TrNoopC("drug", "Heroin"), 5500, 13000, 0, 1, ""},
      {TrNoopC("drug", "Ecstasy"), 11, 60, 1, 0,
       TrNoop("Rival drug dealers raided a pharmacy and are selling cheap ecstasy!")},
      {TrNoopC("drug", "Xanax"), 1500, 4400, 0, 0, ""},
      {TrNoopC("drug", "Special K"), 540, 1250, 0, 1, ""},
      {TrNoopC("drug", "GHB"), 1000, 2500, 0, 0, ""},
      {TrNoopC("drug", "Viagra"), 220, 700, 0, 0, ""},
      {TrNoopC("drug", "Morphine"), 630, 1300, 0, 0, ""},
      {TrNoopC("drug", "Speed"), 90, 250, 0, 1, ""},
      {TrNoopC("drug", "Pot"), 315, 890, 1, 0,
       TrNoop("Columbian freighter dusted the Coast Guard!  Pot prices have bottomed out!")},
  }};
  return drugs;
}

const std::array<std::string, kNumStopTo>& CVTrixDoc::DefaultStopTo() {
  static const std::array<std::string, kNumStopTo> phrases = {
      // TRANSLATORS: each finishes "You stopped to %1" and "You would have liked to %1, but...".
      TrNoopC("stop to", "have a beer"), TrNoopC("stop to", "smoke a joint"),
      TrNoopC("stop to", "smoke a cigar"), TrNoopC("stop to", "smoke a Djarum"),
      TrNoopC("stop to", "smoke a cigarette")};
  return phrases;
}

const std::array<District, kNumDistricts>& CVTrixDoc::DefaultDistricts() {
  static const std::array<District, kNumDistricts> districts = {{
      {TrNoopC("district", "Bronx"), 7, 12},
      {TrNoopC("district", "Ghetto"), 8, 12},
      {TrNoopC("district", "Central Park"), 6, 12},
      {TrNoopC("district", "Manhattan"), 4, 10},
      {TrNoopC("district", "Coney Island"), 6, 12},
      {TrNoopC("district", "Brooklyn"), 4, 11},
      {TrNoopC("district", "Queens"), 6, 12},
      {TrNoopC("district", "Staten Island"), 6, 12},
  }};
  return districts;
}

const std::array<GunType, kNumGuns>& CVTrixDoc::DefaultGuns() {
  static const std::array<GunType, kNumGuns> guns = {{
      {TrNoopC("gun", "Baretta"), 3000, 4, 5},
      {TrNoopC("gun", ".38"), 3500, 4, 9},
      {TrNoopC("gun", "Ruger"), 2900, 4, 4},
      {TrNoopC("gun", "Saturday Night Special"), 3100, 4, 7},
  }};
  return guns;
}

void CVTrixDoc::StoreNetWorth() {
  // The sum is formed in 64 bits before clamping. With cash and bank both at 2147483647 and no
  // debt, it comes to 4294967294, which is held to 2147483647. With cash 2000, bank 0 and debt
  // 5500, the result is -3500.
  m_nNetWorth = vtrix::ClampInt(std::int64_t{m_nCash} + m_nBank - m_nDebt);
  // Every stored net worth also updates the day the history recorded last.
  m_history.NoteNetWorth(m_nNetWorth);
}

int CVTrixDoc::FreeRoom() const { return vtrix::Sub(m_nCoatSize, m_nCoatUsed); }

// The day is begun before its market is noted, the same order in which the day's flow records
// them.
void CVTrixDoc::RestartHistory() {
  m_history.Clear();
  m_history.BeginDay(m_nDay, m_nNetWorth);
  m_history.NoteMarket(m_nDay, m_nDrugPrice);
}
