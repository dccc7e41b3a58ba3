/*
 * CGameSession keeps a game's lifecycle over one document. NewGame and Jet empty the host's log,
 * let the document start or advance the day, then report the day through Today. Began marks the
 * game in progress and records the document as it stands in m_changes, so GameAtStake turns true
 * only once play changes it. Open reads through LoadGame and begins a game unless the file was
 * refused. PlayWholeGame drives a DayPlayer through the same calls.
 */
#include "Session.h"

#include <cstdint>
#include <sstream>
#include <string>

#include "Archive.h"
#include "GameHost.h"
#include "HighScores.h"
#include "SaveGame.h"
#include "VTrixDoc.h"

namespace {

void ClearLog(CVTrixDoc& doc) {
  if (GameHost* host = doc.Host()) host->SetLogText(std::string());
}

}  // namespace

DayState CGameSession::NewGame(int district) {
  ClearLog(m_doc);
  // The district is set before the document's NewGame, as LoadGame does when it sets district 0
  // for its new game in the first district.
  m_doc.m_nLocation = district;
  m_doc.NewGame();
  Began();
  return Today();
}

DayState CGameSession::Jet(int destination) {
  ClearLog(m_doc);
  m_doc.Jet(destination);
  return Today();
}

bool CGameSession::IsLastDay() const { return m_doc.m_nDay >= m_doc.m_nNumDays; }

DayState CGameSession::Today() const {
  // Death is checked first, so a player who dies on the last day gets Dead, not LastDay; with 30
  // days, day 29 gives OneDayLeft and day 30 or later gives LastDay.
  if (m_doc.m_nHealth <= 0) return DayState::Dead;
  if (IsLastDay()) return DayState::LastDay;
  // Compared as a difference: a day count at the top of the range must not wrap.
  if (std::int64_t{m_doc.m_nNumDays} - m_doc.m_nDay == 1) return DayState::OneDayLeft;
  return DayState::Ongoing;
}

DistrictServices CGameSession::ServicesAt(int district) {
  DistrictServices services;
  services.finances = district == kFinancesDistrict;
  services.gunShop = district == kGunShopDistrict;
  services.hospital = district == kHospitalDistrict;
  return services;
}

DistrictServices CGameSession::ServicesHere() const { return ServicesAt(m_doc.m_nLocation); }

GameEnd CGameSession::EndGame() {
  GameEnd end = RecordGameEnd(m_doc);
  m_doc.m_bGameOver = 1;
  m_stage = GameStage::Ended;
  return end;
}

std::string CGameSession::Save() {
  std::ostringstream out;
  CArchive archive(out);
  // Either a false result from SerializeGame or a failed archive gives empty bytes, never a
  // partial file.
  if (!m_doc.SerializeGame(archive) || archive.Failed()) return std::string();
  return out.str();
}

OpenOutcome CGameSession::Open(std::string_view bytes) {
  std::istringstream in{std::string(bytes)};
  CArchive archive(in);
  const OpenOutcome outcome = vtrix::LoadGame(m_doc, archive);
  // A file of another version also begins a game, because LoadGame has already started a new one
  // in its place.
  if (outcome != OpenOutcome::Refused) Began();
  return outcome;
}

void CGameSession::Began() {
  m_stage = GameStage::InProgress;
  m_changes.MarkKept(m_doc);
}

bool CGameSession::GameAtStake() const {
  return m_stage == GameStage::InProgress && m_changes.Changed(m_doc);
}

void CGameSession::Saved() { m_changes.MarkKept(m_doc); }

void CGameSession::MarkUnsaved() { m_changes.MarkUnsaved(); }

void CGameSession::CloseGame() { m_stage = GameStage::None; }

DayState PlayWholeGame(CGameSession& session, DayPlayer& player) {
  DayState day = session.NewGame(player.StartDistrict());
  while (day != DayState::Dead) {
    player.PlayDay(session);
    day = session.Today();
    // The last day is played but no Jet follows it, so the loop returns LastDay rather than
    // travelling past the end.
    if (day == DayState::Dead || day == DayState::LastDay) break;
    day = session.Jet(player.NextDistrict(session));
  }
  return day;
}
