#pragma once
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "GameHistory.h"
#include "GameSize.h"
#include "PreferenceDefaults.h"
#include "StartingFigures.h"

class GameHost;
class Profile;
class CArchive;

struct DrugType {
  std::string Name;
  int MinPrice = 0;    // lower bound of the normal price
  int MaxPrice = 0;    // upper bound (exclusive) of the normal price
  int Cheap = 0;       // can crash (set when not 0)
  int Expensive = 0;   // can spike (set when not 0)
  std::string CheapStr;  // announced when the price crashes
};

struct District {
  std::string Name;
  int MinDrugs = 0;
  int MaxDrugs = 0;    // exclusive
};

struct GunType {
  std::string Name;
  int Price = 0;
  int Space = 0;
  int Damage = 0;
};


// The whole game: the player's position, the day's market, the catalogues, the police tuning
// and the game options, with the rules of a day. Members are public, with the names the saved
// games, the settings and the rules are written in; screens read and write them directly and
// call the operations below.
// Amounts are 32-bit; every product is formed in 64 bits and a result beyond the 32-bit range
// is held at its limit.
class CVTrixDoc {
 public:
  explicit CVTrixDoc(Profile* profile = nullptr);
  CVTrixDoc(const CVTrixDoc&) = delete;
  CVTrixDoc& operator=(const CVTrixDoc&) = delete;

  void SetHost(GameHost* host) { m_pHost = host; }
  GameHost* Host() const { return m_pHost; }
  void SetProfile(Profile* profile) { m_pProfile = profile; }
  Profile* GetProfile() const { return m_pProfile; }

  // --- a game and its days ---
  void NewGame();
  void Jet(int destination);
  void SetDailyPrices();
  void RollDailyEvent();
  void OfferPurchase();
  void RandomEncounter();
  int PickCarriedDrug(int n);
  void StartCopChase(std::string textOne, std::string textMany);
  // The chase after a drop the police saw, its heading naming the drug as the player sees it.
  void StartDropChase(const std::string& drugName);
  void Announce(const std::string& text);

  // m_nNetWorth = m_nCash + m_nBank - m_nDebt, held to the 32-bit range.
  void StoreNetWorth();
  int FreeRoom() const;   // m_nCoatSize - m_nCoatUsed, held to the 32-bit range

  // --- preferences (the Options sheet's values) ---
  void LoadPreferences();
  void SavePreferences();

  // --- the saved game ---
  // True when the game was written, or read whole and is now the document's; false for a
  // refused or unreadable file (the reason is told through the host; a wrong version starts
  // a new game, since nothing of it can be trusted; anything else leaves the game in progress
  // untouched).
  bool SerializeGame(CArchive& ar);

  // --- the end of a game ---
  std::string RecordHighScore();

  // How the game in progress went, day by day (in memory only, never saved). The day's flow
  // records it: a new game or a loaded one starts it afresh, every day begun and every market
  // drawn is added, and every change of the net worth updates the day recorded last.
  const CGameHistory& History() const { return m_history; }
  // Starts the history afresh at the day as it stands, with today's market (a loaded game).
  void RestartHistory();
  // Takes up the history of this game kept elsewhere (see CGameHistory::Restore).
  bool RestoreHistory(std::vector<DayRecord> days) { return m_history.Restore(std::move(days), m_nDay); }

  // --- the game's state ---
  int m_bGameOver = 0;
  int m_bCanBorrow = 1;
  int m_bCanBuyGun = 1;
  std::string m_strPlayerName;

  std::array<int, kNumDrugs> m_nDrugAvgPrice{};
  std::array<int, kNumDrugs> m_nDrugQty{};
  std::array<int, kNumGuns> m_nGunAvgPrice{};
  std::array<int, kNumGuns> m_nGunQty{};

  int m_nGuns = 0;
  int m_nCash = kStartingCash;
  int m_nDebt = kStartingDebt;
  int m_nBank = 0;
  int m_nNetWorth = kStartingNetWorth;
  int m_nCoatSize = kStartingCoatSize;
  int m_nCoatUsed = 0;
  int m_nHealth = 100;
  int m_nLoanMultiplier = vtrix::defaults::kLoanMultiplier;
  int m_nMinLoanAmount = vtrix::defaults::kMinLoanAmount;
  int m_nDay = 1;
  int m_nNumDays = 30;
  int m_nLocation = 0;

  std::array<int, kNumDrugs> m_nDrugPrice{};
  std::array<int, kNumDrugs> m_nDrugEvent{};

  std::array<District, kNumDistricts> m_arrDistricts;
  std::array<DrugType, kNumDrugs> m_arrDrugs;
  std::array<GunType, kNumGuns> m_arrGuns;
  std::array<std::string, kNumStopTo> m_strStopTo;

  int m_nEscapeProb = vtrix::defaults::kEscapeProb;
  int m_nDeputyEscape = vtrix::defaults::kDeputyEscape;
  int m_nHitProb = vtrix::defaults::kHitProb;
  int m_nDeputyHit = vtrix::defaults::kDeputyHit;
  int m_nCopDamage = vtrix::defaults::kCopDamage;
  int m_nCopToughness = vtrix::defaults::kCopToughness;
  int m_nDropProb = vtrix::defaults::kDropProb;
  int m_nCheapDivide = 4;
  int m_nExpensiveMultiply = 4;
  int m_nCoatPriceMin = 200;
  int m_nCoatPriceMax = 300;
  int m_nJailCard = vtrix::defaults::kJailCard;
  int m_bShowMessages = vtrix::defaults::kShowMessages;
  int m_bMaxDragDrop = vtrix::defaults::kMaxDragDrop;

  // The built-in catalogues.
  static const std::array<DrugType, kNumDrugs>& DefaultDrugs();
  static const std::array<District, kNumDistricts>& DefaultDistricts();
  static const std::array<GunType, kNumGuns>& DefaultGuns();
  static const std::array<std::string, kNumStopTo>& DefaultStopTo();

 private:
  void RunCopChase(std::string textOne, std::string textMany, const std::string* droppedDrug);

  GameHost* m_pHost = nullptr;
  Profile* m_pProfile = nullptr;
  CGameHistory m_history;
};
