// The drug table, police tuning and game options in the profile: defaults, the two repairs
// (a police value of -1, a drug row with nothing of its own) and the round trip.
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "TestSupport.h"

#include "Preferences.h"
#include "Profile.h"
#include "VTrixDoc.h"

namespace {

auto Fields(const DrugType& d) {
  return std::make_tuple(d.Name, d.MinPrice, d.MaxPrice, d.Cheap, d.Expensive, d.CheapStr);
}

std::string DrugSection(int i) { return "Preferences\\Drugs\\Drug" + std::to_string(i); }
const char* const kCops = "Preferences\\Cops";

using vtrix::kNumberPreferences;
using vtrix::NumberPreference;

using vtrix_test::RecordingProfile;

// The settings file's entries and the order the profile is written in are what earlier
// versions of the game read and wrote: a renamed or reordered entry loses a player's settings.
TEST(PreferencesTest, SavingWritesEveryEntryUnderItsOwnNameInTheGamesOrder) {
  RecordingProfile record;
  CVTrixDoc doc(&record);
  doc.SavePreferences();

  std::vector<std::string> expected;
  for (int i = 0; i < kNumDrugs; ++i) {
    const DrugType& d = CVTrixDoc::DefaultDrugs()[i];
    const std::string section = DrugSection(i) + '\\';
    expected.push_back(section + "Name=" + d.Name);
    expected.push_back(section + "MinPrice=" + std::to_string(d.MinPrice));
    expected.push_back(section + "MaxPrice=" + std::to_string(d.MaxPrice));
    expected.push_back(section + "Cheap=" + std::to_string(d.Cheap));
    expected.push_back(section + "Expensive=" + std::to_string(d.Expensive));
    expected.push_back(section + "CheapStr=" + d.CheapStr);
  }
  for (const char* entry :
       {"Preferences\\Cops\\EscapeProb=70", "Preferences\\Cops\\DeputyEscape=2", "Preferences\\Cops\\HitProb=65",
        "Preferences\\Cops\\DeputyHit=2", "Preferences\\Cops\\Damage=5", "Preferences\\Cops\\Toughness=2",
        "Preferences\\Cops\\DropProb=30", "Preferences\\Cops\\JailCard=10", "Preferences\\ShowMessages=1",
        "Preferences\\MaxDragDrop=1", "Preferences\\LoanMultiplier=4", "Preferences\\MinLoanAmount=5500"})
    expected.push_back(entry);
  EXPECT_EQ(record.written, expected);
  EXPECT_EQ(CVTrixDoc::DefaultDrugs()[0].Name, "Acid");
  EXPECT_EQ(CVTrixDoc::DefaultDrugs()[11].Name, "Pot");
}

void ExpectBuiltInSettings(const CVTrixDoc& doc) {
  for (int i = 0; i < kNumDrugs; ++i)
    EXPECT_EQ(Fields(doc.m_arrDrugs[i]), Fields(CVTrixDoc::DefaultDrugs()[i])) << "drug " << i;
  for (const NumberPreference& s : kNumberPreferences) EXPECT_EQ(doc.*s.member, s.builtIn) << s.entry;
}

TEST(PreferencesTest, AnEmptyProfileGivesTheBuiltInSettings) {
  MemoryProfile profile;
  CVTrixDoc doc(&profile);
  ExpectBuiltInSettings(doc);
  EXPECT_EQ(profile.Size(), 0u) << "reading writes nothing";
}

TEST(PreferencesTest, NoProfileGivesTheBuiltInSettingsAgain) {
  CVTrixDoc doc;
  doc.m_arrDrugs[0].Name = "Edited";
  doc.m_nEscapeProb = 1;
  doc.m_nMinLoanAmount = 1;
  doc.LoadPreferences();
  ExpectBuiltInSettings(doc);
}

// A police value of -1 stored is the same as nothing stored; the game options are taken as
// read. Any other value is taken, including 0 and values no sheet would allow, and only the
// entry's own member changes.
TEST(PreferencesTest, ANumberStoredAsNotSetTakesItsDefaultAndAnyOtherIsTakenAsRead) {
  const CVTrixDoc builtIn;
  for (const NumberPreference& s : kNumberPreferences) {
    SCOPED_TRACE(s.entry);
    EXPECT_EQ(s.unset, std::string(s.section) == "Preferences\\Cops" ? -1 : s.builtIn);
    for (int stored : {-1, 0, 7, -2, 1000, s.builtIn}) {
      MemoryProfile profile;
      profile.WriteInt(s.section, s.entry, stored);
      CVTrixDoc doc(&profile);
      EXPECT_EQ(doc.*s.member, stored == s.unset ? s.builtIn : stored) << "stored " << stored;
      for (const NumberPreference& other : kNumberPreferences) {
        if (&other != &s) {
          EXPECT_EQ(doc.*other.member, builtIn.*other.member) << other.entry;
        }
      }
    }
  }
}

// A drug row takes the built-in row only when its name, both prices and its crash text are
// all missing; its flags never count.
TEST(PreferencesTest, DrugRowsAreReplacedOnlyWhenNothingOfTheirOwnIsStored) {
  MemoryProfile profile;
  profile.WriteString(DrugSection(0), "Name", "Tea");                 // only a name
  profile.WriteInt(DrugSection(1), "Cheap", 1);                       // only a flag
  profile.WriteInt(DrugSection(1), "Expensive", 0);
  profile.WriteInt(DrugSection(2), "MaxPrice", 900);                  // only one price
  profile.WriteString(DrugSection(3), "CheapStr", "Heroin is cheap"); // only the crash text
  profile.WriteString(DrugSection(4), "Name", "");                    // an empty name stored
  profile.WriteInt(DrugSection(4), "MinPrice", -1);
  profile.WriteInt(DrugSection(4), "MaxPrice", -1);
  CVTrixDoc doc(&profile);

  using Row = decltype(Fields(DrugType{}));
  EXPECT_EQ(Fields(doc.m_arrDrugs[0]), Row("Tea", -1, -1, 0, 0, ""));
  EXPECT_EQ(Fields(doc.m_arrDrugs[1]), Fields(CVTrixDoc::DefaultDrugs()[1]));
  EXPECT_EQ(doc.m_arrDrugs[1].Cheap, 0);
  EXPECT_EQ(doc.m_arrDrugs[1].Expensive, 1);
  EXPECT_EQ(Fields(doc.m_arrDrugs[2]), Row("", -1, 900, 0, 0, ""));
  EXPECT_EQ(Fields(doc.m_arrDrugs[3]), Row("", -1, -1, 0, 0, "Heroin is cheap"));
  EXPECT_EQ(Fields(doc.m_arrDrugs[4]), Fields(CVTrixDoc::DefaultDrugs()[4]));
  for (int i = 5; i < kNumDrugs; ++i)
    EXPECT_EQ(Fields(doc.m_arrDrugs[i]), Fields(CVTrixDoc::DefaultDrugs()[i])) << "drug " << i;
}

TEST(PreferencesTest, SavingWritesEveryEntryAndReadsBackUnchanged) {
  MemoryProfile profile;
  CVTrixDoc doc(&profile);
  for (int i = 0; i < kNumDrugs; ++i) {
    DrugType& d = doc.m_arrDrugs[i];
    d.Name = "Drug \xC3\xA9 " + std::to_string(i);
    d.MinPrice = 10 * i;
    d.MaxPrice = 10 * i + 5 + i;
    d.Cheap = i % 2;
    d.Expensive = (i / 2) % 2;
    d.CheapStr = i % 3 ? "" : "cheap " + std::to_string(i);
  }
  int value = 40;
  for (const NumberPreference& s : kNumberPreferences) doc.*s.member = ++value;
  doc.m_bShowMessages = 0;
  doc.SavePreferences();
  EXPECT_EQ(profile.Size(), 12u * 6u + 8u + 4u);

  CVTrixDoc again(&profile);
  for (int i = 0; i < kNumDrugs; ++i)
    EXPECT_EQ(Fields(again.m_arrDrugs[i]), Fields(doc.m_arrDrugs[i])) << "drug " << i;
  for (const NumberPreference& s : kNumberPreferences) EXPECT_EQ(again.*s.member, doc.*s.member) << s.entry;
}

// Every entry is written even when it holds the built-in value; a police value of -1
// written comes back as its default.
TEST(PreferencesTest, SavingTheDefaultsStoresThemAllAndMinusOneComesBackAsDefault) {
  MemoryProfile profile;
  CVTrixDoc doc(&profile);
  doc.m_nHitProb = -1;
  doc.SavePreferences();
  EXPECT_EQ(profile.Size(), 12u * 6u + 8u + 4u);
  EXPECT_EQ(profile.ReadString(DrugSection(11), "Name", "?"), "Pot");
  EXPECT_EQ(profile.ReadInt(kCops, "HitProb", 0), -1);

  CVTrixDoc again(&profile);
  EXPECT_EQ(again.m_nHitProb, 65);
}

// A number the profile holds as text that is not a whole 32-bit number reads as missing. (The
// full set of texts is checked against the real settings store in the screen tests.)
TEST(PreferencesTest, UnreadableNumbersReadAsMissing) {
  const struct {
    const char* text;
    int read;
  } cases[] = {{"42", 42}, {" 5 ", 5}, {"+6", 6}, {"2147483648", 70}, {"12x", 70}, {"", 70}, {"4.5", 70}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    MemoryProfile profile;
    profile.WriteString(kCops, "EscapeProb", c.text);
    CVTrixDoc doc(&profile);
    EXPECT_EQ(doc.m_nEscapeProb, c.read);
  }
}

}  // namespace
