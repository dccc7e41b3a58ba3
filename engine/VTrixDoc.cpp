#include "VTrixDoc.h"

#include <cstdint>

#include "SafeMath.h"

CVTrixDoc::CVTrixDoc(Profile* profile) : m_pProfile(profile) {
  m_bGameOver = 0;
  m_bCanBorrow = 1;
  m_bCanBuyGun = 1;
  m_strPlayerName.clear();

  m_nDrugAvgPrice.fill(0);
  m_nDrugQty.fill(0);
  m_nDrugPrice.fill(0);
  m_nDrugEvent.fill(0);
  m_nGunAvgPrice.fill(0);
  m_nGunQty.fill(0);

  m_nCash = 2000;
  m_nGuns = 0;
  m_nDebt = 5500;
  m_nCoatSize = 100;
  m_nNetWorth = -3500;
  m_nNumDays = 30;
  m_nHealth = 100;
  m_nBank = 0;
  m_nCoatUsed = 0;
  m_nDay = 1;
  m_nLocation = 0;

  m_arrDistricts = DefaultDistricts();
  m_arrGuns = DefaultGuns();
  m_strStopTo = {"have a beer", "smoke a joint", "smoke a cigar", "smoke a Djarum",
                 "smoke a cigarette"};

  m_nCheapDivide = 4;
  m_nCoatPriceMin = 200;
  m_nExpensiveMultiply = 4;
  m_nCoatPriceMax = 300;

  // Last: the drug table, the police tuning and the game options come from the profile where
  // it holds them (the default drug rows otherwise). No price is set until a game starts.
  LoadPreferences();
}

const std::array<DrugType, kNumDrugs>& CVTrixDoc::DefaultDrugs() {
  static const std::array<DrugType, kNumDrugs> drugs = {{
      {"Acid", 1000, 4400, 1, 0, "The market is flooded with cheap home-made acid!"},
      {"Cocaine", 15000, 29000, 0, 1, ""},
      {"Hashish", 480, 1280, 1, 0, "The Marrakesh Express has arrived!"},
      {"Heroin", 5500, 13000, 0, 1, ""},
      {"Ecstasy", 11, 60, 1, 0,
       "Rival drug dealers raided a pharmacy and are selling cheap ecstasy!"},
      {"Xanax", 1500, 4400, 0, 0, ""},
      {"Special K", 540, 1250, 0, 1, ""},
      {"GHB", 1000, 2500, 0, 0, ""},
      {"Viagra", 220, 700, 0, 0, ""},
      {"Morphine", 630, 1300, 0, 0, ""},
      {"Speed", 90, 250, 0, 1, ""},
      {"Pot", 315, 890, 1, 0,
       "Columbian freighter dusted the Coast Guard!  Pot prices have bottomed out!"},
  }};
  return drugs;
}

const std::array<District, kNumDistricts>& CVTrixDoc::DefaultDistricts() {
  static const std::array<District, kNumDistricts> districts = {{
      {"Bronx", 7, 12},
      {"Ghetto", 8, 12},
      {"Central Park", 6, 12},
      {"Manhattan", 4, 10},
      {"Coney Island", 6, 12},
      {"Brooklyn", 4, 11},
      {"Queens", 6, 12},
      {"Staten Island", 6, 12},
  }};
  return districts;
}

const std::array<GunType, kNumGuns>& CVTrixDoc::DefaultGuns() {
  static const std::array<GunType, kNumGuns> guns = {{
      {"Baretta", 3000, 4, 5},
      {".38", 3500, 4, 9},
      {"Ruger", 2900, 4, 4},
      {"Saturday Night Special", 3100, 4, 7},
  }};
  return guns;
}

void CVTrixDoc::StoreNetWorth() {
  m_nNetWorth = vtrix::ClampInt(std::int64_t{m_nCash} + m_nBank - m_nDebt);
  m_history.NoteNetWorth(m_nNetWorth);
}

int CVTrixDoc::FreeRoom() const { return vtrix::Sub(m_nCoatSize, m_nCoatUsed); }

void CVTrixDoc::RestartHistory() {
  m_history.Clear();
  m_history.BeginDay(m_nDay, m_nNetWorth);
  m_history.NoteMarket(m_nDay, m_nDrugPrice);
}
