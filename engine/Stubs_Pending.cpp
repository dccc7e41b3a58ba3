// Temporary link stubs so that every part can be built while the rest is written.
// Each definition moves to its own file as that part lands; delete this file when empty.
#include "Archive.h"
#include "HighScores.h"
#include "Profile.h"
#include "VTrixDoc.h"

#include <istream>
#include <ostream>

void CVTrixDoc::LoadPreferences() { m_arrDrugs = DefaultDrugs(); }
void CVTrixDoc::SavePreferences() {}
bool CVTrixDoc::SerializeGame(CArchive&) { return false; }
std::string CVTrixDoc::RecordHighScore() { return {}; }

int MemoryProfile::ReadInt(const std::string&, const std::string&, int fallback) { return fallback; }
std::string MemoryProfile::ReadString(const std::string&, const std::string&, const std::string& fallback) { return fallback; }
void MemoryProfile::WriteInt(const std::string&, const std::string&, int) {}
void MemoryProfile::WriteString(const std::string&, const std::string&, const std::string&) {}
void MemoryProfile::DeleteValue(const std::string&, const std::string&) {}
bool MemoryProfile::Has(const std::string&, const std::string&) const { return false; }

CArchive::CArchive(std::ostream& out) : m_out(&out) {}
CArchive::CArchive(std::istream& in) : m_in(&in) {}
void CArchive::WriteInt(std::int32_t) {}
void CArchive::WriteFloat(float) {}
void CArchive::WriteString(const std::string&) {}
std::int32_t CArchive::ReadInt() { return 0; }
float CArchive::ReadFloat() { return 0; }
std::string CArchive::ReadString() { return {}; }

std::vector<HighScoreRow> ReadHighScores(Profile&) { return {}; }
void ClearHighScores(Profile&) {}
