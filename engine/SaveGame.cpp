// The saved game: version 1.0 as a float, the player's position and the day's market as 32-bit
// fields, then the message log. The catalogues, the preferences and the player's name are
// not in the file, so a game is read back into whatever drug table is current.
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

#include "Archive.h"
#include "GameChanges.h"
#include "GameLimits.h"
#include "GameHost.h"
#include "SaveGame.h"
#include "SavedGame.h"
#include "Session.h"
#include "Translate.h"
#include "VTrixDoc.h"

namespace vtrix {

SavedGame SavedGame::FromDoc(const CVTrixDoc& doc, std::string log) {
  SavedGame g;
#define VTRIX_SAVED_COPY(name, member) g.name = doc.member;
  VTRIX_SAVED_PER_DRUG(VTRIX_SAVED_COPY)
  VTRIX_SAVED_PER_GUN(VTRIX_SAVED_COPY)
  VTRIX_SAVED_SINGLE(VTRIX_SAVED_COPY)
#undef VTRIX_SAVED_COPY
  g.log = std::move(log);
  return g;
}

void SavedGame::ToDoc(CVTrixDoc& doc) const {
#define VTRIX_SAVED_COPY(name, member) doc.member = name;
  VTRIX_SAVED_PER_DRUG(VTRIX_SAVED_COPY)
  VTRIX_SAVED_PER_GUN(VTRIX_SAVED_COPY)
  VTRIX_SAVED_SINGLE(VTRIX_SAVED_COPY)
#undef VTRIX_SAVED_COPY
}

}  // namespace vtrix

namespace {

using vtrix::SavedGame;

constexpr float kVersion = 1.0f;

bool IsFlag(int v) { return v == 0 || v == 1; }

// What makes a game impossible: values no play of the game can produce, under any settings
// the program accepts, and that the rules would trip over (an index outside a table, counts
// that contradict each other). Money and the net worth are taken as stored, and so are the
// prices paid, which a hand-edited drug table can make negative; today's prices cannot be, as
// the market never sets one below 0 (0 is "not on sale"). The day may pass the last day (days
// in jail). Health 0 is a player killed, whose game has ended at once: it is never saved, and
// a dead player must not play on.
std::optional<std::string> Impossibility(const SavedGame& g, const CVTrixDoc& doc) {
  if (g.location < 0 || g.location >= kNumDistricts)
    return vtrix::Tr("it names a district that does not exist.");
  std::int64_t drugUnits = 0;
  for (int i = 0; i < kNumDrugs; ++i) {
    if (g.drugEvent[i] < 0 || g.drugEvent[i] > 2)
      return vtrix::Tr("it gives a drug a price event that does not exist.");
    if (g.drugQty[i] < 0) return vtrix::Tr("it carries a negative amount of a drug.");
    if (g.drugPrice[i] < 0) return vtrix::Tr("it gives a drug a negative price.");
    drugUnits += g.drugQty[i];
  }
  std::int64_t gunCount = 0;
  std::int64_t gunSpace = 0;
  for (int k = 0; k < kNumGuns; ++k) {
    if (g.gunQty[k] < 0) return vtrix::Tr("it carries a negative number of guns.");
    if (g.gunAvgPrice[k] < 0) return vtrix::Tr("it records a negative price paid for a gun.");
    gunCount += g.gunQty[k];
    gunSpace += std::int64_t{g.gunQty[k]} * doc.m_arrGuns[k].Space;
  }
  if (g.guns != gunCount) return vtrix::Tr("its count of guns does not match the guns carried.");
  if (g.coatSize < 0 || g.coatUsed != drugUnits + gunSpace)
    return vtrix::Tr("its trenchcoat does not match what is carried.");
  // A coat beyond reach would let a file carry guns by the million, and a fight draws once
  // for every gun carried. The trenchcoat offer comes with the day's event roll, at most once
  // a day, so no game's coat grows past the start plus one growth for each of its days.
  const std::int64_t largestCoat = kStartingCoatSize + std::int64_t{kCoatGrowth} * doc.m_nNumDays;
  if (g.coatSize > largestCoat || g.coatUsed > g.coatSize)
    return vtrix::Tr("its trenchcoat holds more than any game can carry.");
  if (g.health < 0 || g.health > 100) return vtrix::Tr("its health is outside 0 to 100.");
  if (g.health == 0) return vtrix::Tr("its player is dead, and that game is over.");
  if (g.day < 1) return vtrix::Tr("its day is before the first day.");
  if (!IsFlag(g.canBorrow) || !IsFlag(g.canBuyGun))
    return vtrix::Tr("its loan or gun-shop flag is neither 0 nor 1.");
  return std::nullopt;
}

// TRANSLATORS: %1 is the reason, one of the texts starting "it" or "its".
const char* const kRefused = vtrix::TrNoop("This saved game cannot be read: %1");

void WriteGame(const CVTrixDoc& doc, CArchive& ar) {
  // However the host keeps its log, a file never holds more than the newest part, so that
  // every save stays within the size the reader takes.
  std::string log = doc.Host() ? doc.Host()->LogText() : std::string();
  KeepNewestLog(log);
  const SavedGame g = SavedGame::FromDoc(doc, std::move(log));
  ar.WriteFloat(kVersion);
  vtrix::ForEachFigure(g, [&](const char*, int, int v) { ar.WriteInt(v); });
  ar.WriteString(g.log);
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
    if (host) host->ShowMessage(Fill(Tr(kRefused), why));
    return OpenOutcome::Refused;
  };

  const float version = ar.ReadFloat();
  if (ar.Failed()) return refuse(Tr("it ends too early."));
  if (version != kVersion) {
    // Nothing of a file of another version can be trusted field by field, so none of it is
    // kept: the player is given a fresh game in the first district instead.
    if (host) host->ShowMessage(Tr("Incorrect version or bad file.  Starting a new game...."));
    doc.m_nLocation = 0;
    if (host) host->SetLogText(std::string());
    doc.NewGame();
    return OpenOutcome::OtherVersion;
  }

  SavedGame g;
  ForEachFigure(g, [&](const char*, int, int& v) { v = ar.ReadInt(); });
  if (ar.Failed()) return refuse(Tr("it ends too early."));
  g.log = ar.ReadString();
  if (ar.Failed()) return refuse(Tr("its message log is damaged or cut short."));
  KeepNewestLog(g.log);
  if (const auto why = Impossibility(g, doc)) return refuse(*why);

  // Nothing is drawn and nothing announced: the day goes on exactly as it was saved.
  g.ToDoc(doc);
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
