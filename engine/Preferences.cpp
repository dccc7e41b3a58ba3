// The Options sheet's values in the user's profile: the drug table, the police tuning and the
// game options. Values are taken as stored, without a range test; the only repairs are for a
// value that is not there: a police value of -1 (the mark of "not set") and a drug row that is
// wholly missing both take their defaults.
#include "Preferences.h"

#include <string>

#include "Profile.h"
#include "VTrixDoc.h"

namespace vtrix {

std::string DrugSection(int drug) { return "Preferences\\Drugs\\Drug" + std::to_string(drug); }

const NumberPreference* FindNumberPreference(std::string_view entry) {
  for (const NumberPreference& row : kNumberPreferences)
    if (entry == row.entry) return &row;
  return nullptr;
}

const DrugPreference* FindDrugPreference(std::string_view entry) {
  for (const DrugPreference& row : kDrugPreferences)
    if (entry == row.entry) return &row;
  return nullptr;
}

}  // namespace vtrix

namespace {

using vtrix::DrugPreference;
using vtrix::NumberPreference;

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

bool ReadsAsMissing(const DrugPreference& e, const DrugType& row) {
  return e.text ? (row.*e.text).empty() : row.*e.number == e.unset;
}

}  // namespace

void CVTrixDoc::LoadPreferences() {
  const Reader read(m_pProfile);
  const auto& defaults = DefaultDrugs();
  for (int i = 0; i < kNumDrugs; ++i) {
    const std::string section = vtrix::DrugSection(i);
    DrugType row;
    bool ownsNothing = true;
    for (const DrugPreference& e : vtrix::kDrugPreferences) {
      if (e.text) row.*e.text = read.Text(section, e.entry);
      else row.*e.number = read.Int(section, e.entry, e.unset);
      if (e.ownsRow && !ReadsAsMissing(e, row)) ownsNothing = false;
    }
    m_arrDrugs[i] = ownsNothing ? defaults[i] : row;
  }
  for (const NumberPreference& e : vtrix::kNumberPreferences) {
    const int value = read.Int(e.section, e.entry, e.unset);
    this->*e.member = value == e.unset ? e.builtIn : value;
  }
}

// Every entry is written every time, so after the first save the profile holds the whole set.
void CVTrixDoc::SavePreferences() {
  if (m_pProfile == nullptr) return;
  Profile& profile = *m_pProfile;
  for (int i = 0; i < kNumDrugs; ++i) {
    const std::string section = vtrix::DrugSection(i);
    const DrugType& row = m_arrDrugs[i];
    for (const DrugPreference& e : vtrix::kDrugPreferences) {
      if (e.text) profile.WriteString(section, e.entry, row.*e.text);
      else profile.WriteInt(section, e.entry, row.*e.number);
    }
  }
  for (const NumberPreference& e : vtrix::kNumberPreferences)
    profile.WriteInt(e.section, e.entry, this->*e.member);
}
