// The saved game: version 1.0 as a float, the player's position and the day's market as 32-bit
// fields, then the message log. The catalogues, the preferences and the player's name are
// not in the file, so a game is read back into whatever drug table is current.
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>

#include "Archive.h"
#include "GameChanges.h"
#include "GameLimits.h"
#include "GameHost.h"
#include "SaveGame.h"
#include "Session.h"
#include "VTrixDoc.h"

namespace {

constexpr float kVersion = 1.0f;

// Everything a file holds, read whole before any of it reaches the document.
struct SavedGame {
  std::array<int, kNumDrugs> drugQty{};
  std::array<int, kNumDrugs> drugAvgPrice{};
  std::array<int, kNumDrugs> drugPrice{};
  std::array<int, kNumDrugs> drugEvent{};
  std::array<int, kNumGuns> gunQty{};
  std::array<int, kNumGuns> gunAvgPrice{};
  int guns = 0;
  int cash = 0;
  int debt = 0;
  int bank = 0;
  int netWorth = 0;
  int coatSize = 0;
  int coatUsed = 0;
  int health = 0;
  int day = 0;
  int location = 0;
  int canBorrow = 0;
  int canBuyGun = 0;
  std::string log;
};

// One walk over the fields in file order, for writing and for reading alike, so the two can
// never disagree about the layout.
template <typename Game, typename Field>
void ForEachField(Game& g, Field&& field) {
  for (int i = 0; i < kNumDrugs; ++i) {
    field(g.drugQty[i]);
    field(g.drugAvgPrice[i]);
    field(g.drugPrice[i]);
    field(g.drugEvent[i]);
  }
  for (int k = 0; k < kNumGuns; ++k) {
    field(g.gunQty[k]);
    field(g.gunAvgPrice[k]);
  }
  for (int* v : {&g.guns, &g.cash, &g.debt, &g.bank, &g.netWorth, &g.coatSize, &g.coatUsed,
                 &g.health, &g.day, &g.location, &g.canBorrow, &g.canBuyGun}) {
    field(*v);
  }
}

SavedGame FromDoc(const CVTrixDoc& doc) {
  SavedGame g;
  g.drugQty = doc.m_nDrugQty;
  g.drugAvgPrice = doc.m_nDrugAvgPrice;
  g.drugPrice = doc.m_nDrugPrice;
  g.drugEvent = doc.m_nDrugEvent;
  g.gunQty = doc.m_nGunQty;
  g.gunAvgPrice = doc.m_nGunAvgPrice;
  g.guns = doc.m_nGuns;
  g.cash = doc.m_nCash;
  g.debt = doc.m_nDebt;
  g.bank = doc.m_nBank;
  g.netWorth = doc.m_nNetWorth;
  g.coatSize = doc.m_nCoatSize;
  g.coatUsed = doc.m_nCoatUsed;
  g.health = doc.m_nHealth;
  g.day = doc.m_nDay;
  g.location = doc.m_nLocation;
  g.canBorrow = doc.m_bCanBorrow;
  g.canBuyGun = doc.m_bCanBuyGun;
  return g;
}

void ToDoc(const SavedGame& g, CVTrixDoc& doc) {
  doc.m_nDrugQty = g.drugQty;
  doc.m_nDrugAvgPrice = g.drugAvgPrice;
  doc.m_nDrugPrice = g.drugPrice;
  doc.m_nDrugEvent = g.drugEvent;
  doc.m_nGunQty = g.gunQty;
  doc.m_nGunAvgPrice = g.gunAvgPrice;
  doc.m_nGuns = g.guns;
  doc.m_nCash = g.cash;
  doc.m_nDebt = g.debt;
  doc.m_nBank = g.bank;
  doc.m_nNetWorth = g.netWorth;
  doc.m_nCoatSize = g.coatSize;
  doc.m_nCoatUsed = g.coatUsed;
  doc.m_nHealth = g.health;
  doc.m_nDay = g.day;
  doc.m_nLocation = g.location;
  doc.m_bCanBorrow = g.canBorrow;
  doc.m_bCanBuyGun = g.canBuyGun;
}

bool IsFlag(int v) { return v == 0 || v == 1; }

// What makes a game impossible: values no play of the game can produce, under any settings
// the program accepts, and that the rules would trip over (an index outside a table, counts
// that contradict each other). Money and the net worth are taken as stored, and so are the
// prices paid, which a hand-edited drug table can make negative; today's prices cannot be, as
// the market never sets one below 0 (0 is "not on sale"). The day may pass the last day (days
// in jail). Health 0 is a player killed, whose game has ended at once: it is never saved, and
// a dead player must not play on.
std::optional<std::string> Impossibility(const SavedGame& g, const CVTrixDoc& doc) {
  if (g.location < 0 || g.location >= kNumDistricts) return "it names a district that does not exist.";
  std::int64_t drugUnits = 0;
  for (int i = 0; i < kNumDrugs; ++i) {
    if (g.drugEvent[i] < 0 || g.drugEvent[i] > 2)
      return "it gives a drug a price event that does not exist.";
    if (g.drugQty[i] < 0) return "it carries a negative amount of a drug.";
    if (g.drugPrice[i] < 0) return "it gives a drug a negative price.";
    drugUnits += g.drugQty[i];
  }
  std::int64_t gunCount = 0;
  std::int64_t gunSpace = 0;
  for (int k = 0; k < kNumGuns; ++k) {
    if (g.gunQty[k] < 0) return "it carries a negative number of guns.";
    if (g.gunAvgPrice[k] < 0) return "it records a negative price paid for a gun.";
    gunCount += g.gunQty[k];
    gunSpace += std::int64_t{g.gunQty[k]} * doc.m_arrGuns[k].Space;
  }
  if (g.guns != gunCount) return "its count of guns does not match the guns carried.";
  if (g.coatSize < 0 || g.coatUsed != drugUnits + gunSpace)
    return "its trenchcoat does not match what is carried.";
  // A coat beyond reach would let a file carry guns by the million, and a fight draws once
  // for every gun carried. The trenchcoat offer comes with the day's event roll, at most once
  // a day, so no game's coat grows past the start plus one growth for each of its days.
  const std::int64_t largestCoat = kStartingCoatSize + std::int64_t{kCoatGrowth} * doc.m_nNumDays;
  if (g.coatSize > largestCoat || g.coatUsed > g.coatSize)
    return "its trenchcoat holds more than any game can carry.";
  if (g.health < 0 || g.health > 100) return "its health is outside 0 to 100.";
  if (g.health == 0) return "its player is dead, and that game is over.";
  if (g.day < 1) return "its day is before the first day.";
  if (!IsFlag(g.canBorrow) || !IsFlag(g.canBuyGun))
    return "its loan or gun-shop flag is neither 0 nor 1.";
  return std::nullopt;
}

const char* const kRefused = "This saved game cannot be read: ";

void WriteGame(const CVTrixDoc& doc, CArchive& ar) {
  SavedGame g = FromDoc(doc);
  ar.WriteFloat(kVersion);
  ForEachField(g, [&](int& v) { ar.WriteInt(v); });
  // However the host keeps its log, a file never holds more than the newest part, so that
  // every save stays within the size the reader takes.
  std::string log = doc.Host() ? doc.Host()->LogText() : std::string();
  KeepNewestLog(log);
  ar.WriteString(log);
}

}  // namespace

namespace vtrix {

std::string SavedGameImage(const CVTrixDoc& doc) {
  std::ostringstream out;
  CArchive ar(out);
  WriteGame(doc, ar);
  return out.str();
}

OpenOutcome LoadGame(CVTrixDoc& doc, CArchive& ar) {
  GameHost* const host = doc.Host();
  const auto refuse = [&](const std::string& why) {
    if (host) host->ShowMessage(kRefused + why);
    return OpenOutcome::Refused;
  };

  const float version = ar.ReadFloat();
  if (ar.Failed()) return refuse("it ends too early.");
  if (version != kVersion) {
    // Nothing of a file of another version can be trusted field by field, so none of it is
    // kept: the player is given a fresh game in the first district instead.
    if (host) host->ShowMessage("Incorrect version or bad file.  Starting a new game....");
    doc.m_nLocation = 0;
    if (host) host->SetLogText(std::string());
    doc.NewGame();
    return OpenOutcome::OtherVersion;
  }

  SavedGame g;
  ForEachField(g, [&](int& v) { v = ar.ReadInt(); });
  if (ar.Failed()) return refuse("it ends too early.");
  g.log = ar.ReadString();
  if (ar.Failed()) return refuse("its message log is damaged or cut short.");
  KeepNewestLog(g.log);
  if (const auto why = Impossibility(g, doc)) return refuse(*why);

  // Nothing is drawn and nothing announced: the day goes on exactly as it was saved.
  ToDoc(g, doc);
  doc.RestartHistory();
  if (host) {
    host->SetLogText(g.log);
    host->UpdateViews();
  }
  doc.m_bGameOver = 0;
  return OpenOutcome::Loaded;
}

}  // namespace vtrix

bool CVTrixDoc::SerializeGame(CArchive& ar) {
  if (!ar.IsStoring()) return vtrix::LoadGame(*this, ar) == OpenOutcome::Loaded;
  WriteGame(*this, ar);
  if (ar.Failed()) return false;
  m_bGameOver = 0;
  return true;
}
