// The Options sheet's values in the user's profile: the drug table, the police tuning and the
// game options. Values are taken as stored, without a range test; the only repairs are for a
// value that is not there: a police value of -1 (the mark of "not set") and a drug row that is
// wholly missing both take their defaults.
#include <string>

#include "Profile.h"
#include "VTrixDoc.h"

namespace {

const char* const kCopsSection = "Preferences\\Cops";
const char* const kGameSection = "Preferences";

std::string DrugSection(int i) { return "Preferences\\Drugs\\Drug" + std::to_string(i); }

struct IntEntry {
  const char* entry;
  int CVTrixDoc::*member;
  int fallback;
};
// The police tuning, in the order it is read and written. -1 in the profile means "not set".
constexpr IntEntry kCopEntries[] = {
    {"EscapeProb", &CVTrixDoc::m_nEscapeProb, 70},  {"DeputyEscape", &CVTrixDoc::m_nDeputyEscape, 2},
    {"HitProb", &CVTrixDoc::m_nHitProb, 65},        {"DeputyHit", &CVTrixDoc::m_nDeputyHit, 2},
    {"Damage", &CVTrixDoc::m_nCopDamage, 5},        {"Toughness", &CVTrixDoc::m_nCopToughness, 2},
    {"DropProb", &CVTrixDoc::m_nDropProb, 30},      {"JailCard", &CVTrixDoc::m_nJailCard, 10},
};

// The game options, taken as read.
constexpr IntEntry kGameEntries[] = {
    {"ShowMessages", &CVTrixDoc::m_bShowMessages, 1},
    {"MaxDragDrop", &CVTrixDoc::m_bMaxDragDrop, 1},
    {"LoanMultiplier", &CVTrixDoc::m_nLoanMultiplier, 4},
    {"MinLoanAmount", &CVTrixDoc::m_nMinLoanAmount, 5500},
};

constexpr int kNotSet = -1;

// Reads through the profile, or gives every fallback when there is none: a document without
// a profile holds exactly the built-in settings.
class Reader {
 public:
  explicit Reader(Profile* profile) : m_profile(profile) {}
  int Int(const std::string& section, const char* entry, int fallback) const {
    return m_profile ? m_profile->ReadInt(section, entry, fallback) : fallback;
  }
  std::string Text(const std::string& section, const char* entry) const {
    return m_profile ? m_profile->ReadString(section, entry, std::string()) : std::string();
  }

 private:
  Profile* m_profile;
};

}  // namespace

void CVTrixDoc::LoadPreferences() {
  const Reader read(m_pProfile);
  const auto& defaults = DefaultDrugs();
  for (int i = 0; i < kNumDrugs; ++i) {
    const std::string section = DrugSection(i);
    DrugType row;
    row.Name = read.Text(section, "Name");
    row.MinPrice = read.Int(section, "MinPrice", kNotSet);
    row.MaxPrice = read.Int(section, "MaxPrice", kNotSet);
    row.Cheap = read.Int(section, "Cheap", 0);
    row.Expensive = read.Int(section, "Expensive", 0);
    row.CheapStr = read.Text(section, "CheapStr");
    // Only a row with nothing of its own takes the built-in row; its flags alone do not count.
    const bool missing = row.Name.empty() && row.MinPrice == kNotSet &&
                         row.MaxPrice == kNotSet && row.CheapStr.empty();
    m_arrDrugs[i] = missing ? defaults[i] : row;
  }
  for (const IntEntry& e : kCopEntries) {
    const int value = read.Int(kCopsSection, e.entry, kNotSet);
    this->*e.member = value == kNotSet ? e.fallback : value;
  }
  for (const IntEntry& e : kGameEntries) {
    this->*e.member = read.Int(kGameSection, e.entry, e.fallback);
  }
}

// Every entry is written every time, so after the first save the profile holds the whole set.
void CVTrixDoc::SavePreferences() {
  if (m_pProfile == nullptr) return;
  Profile& profile = *m_pProfile;
  for (int i = 0; i < kNumDrugs; ++i) {
    const std::string section = DrugSection(i);
    const DrugType& row = m_arrDrugs[i];
    profile.WriteString(section, "Name", row.Name);
    profile.WriteInt(section, "MinPrice", row.MinPrice);
    profile.WriteInt(section, "MaxPrice", row.MaxPrice);
    profile.WriteInt(section, "Cheap", row.Cheap);
    profile.WriteInt(section, "Expensive", row.Expensive);
    profile.WriteString(section, "CheapStr", row.CheapStr);
  }
  for (const IntEntry& e : kCopEntries) profile.WriteInt(kCopsSection, e.entry, this->*e.member);
  for (const IntEntry& e : kGameEntries) profile.WriteInt(kGameSection, e.entry, this->*e.member);
}
