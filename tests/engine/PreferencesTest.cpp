// The drug table, police tuning and game options in the profile: defaults, the two repairs
// (a police value of -1, a drug row with nothing of its own) and the round trip.
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "Profile.h"
#include "VTrixDoc.h"

namespace {

auto Fields(const DrugType& d) {
  return std::make_tuple(d.Name, d.MinPrice, d.MaxPrice, d.Cheap, d.Expensive, d.CheapStr);
}

std::string DrugSection(int i) { return "Preferences\\Drugs\\Drug" + std::to_string(i); }
const char* const kCops = "Preferences\\Cops";
const char* const kGame = "Preferences";

struct IntSetting {
  const char* section;
  const char* entry;
  int CVTrixDoc::*member;
  int fallback;
};
const IntSetting kCopSettings[] = {
    {kCops, "EscapeProb", &CVTrixDoc::m_nEscapeProb, 70},
    {kCops, "DeputyEscape", &CVTrixDoc::m_nDeputyEscape, 2},
    {kCops, "HitProb", &CVTrixDoc::m_nHitProb, 65},
    {kCops, "DeputyHit", &CVTrixDoc::m_nDeputyHit, 2},
    {kCops, "Damage", &CVTrixDoc::m_nCopDamage, 5},
    {kCops, "Toughness", &CVTrixDoc::m_nCopToughness, 2},
    {kCops, "DropProb", &CVTrixDoc::m_nDropProb, 30},
    {kCops, "JailCard", &CVTrixDoc::m_nJailCard, 10},
};
const IntSetting kGameSettings[] = {
    {kGame, "ShowMessages", &CVTrixDoc::m_bShowMessages, 1},
    {kGame, "MaxDragDrop", &CVTrixDoc::m_bMaxDragDrop, 1},
    {kGame, "LoanMultiplier", &CVTrixDoc::m_nLoanMultiplier, 4},
    {kGame, "MinLoanAmount", &CVTrixDoc::m_nMinLoanAmount, 5500},
};

void ExpectBuiltInSettings(const CVTrixDoc& doc) {
  for (int i = 0; i < kNumDrugs; ++i)
    EXPECT_EQ(Fields(doc.m_arrDrugs[i]), Fields(CVTrixDoc::DefaultDrugs()[i])) << "drug " << i;
  for (const auto& s : kCopSettings) EXPECT_EQ(doc.*s.member, s.fallback) << s.entry;
  for (const auto& s : kGameSettings) EXPECT_EQ(doc.*s.member, s.fallback) << s.entry;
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

// Each police value: -1 stored is the same as nothing stored; any other value is taken,
// including 0 and values no sheet would allow.
TEST(PreferencesTest, PoliceValuesOfMinusOneTakeTheirDefault) {
  for (const auto& s : kCopSettings) {
    SCOPED_TRACE(s.entry);
    for (int stored : {-1, 0, 7, -2, 1000}) {
      MemoryProfile profile;
      profile.WriteInt(s.section, s.entry, stored);
      CVTrixDoc doc(&profile);
      EXPECT_EQ(doc.*s.member, stored == -1 ? s.fallback : stored) << "stored " << stored;
    }
  }
}

TEST(PreferencesTest, GameOptionsAreTakenAsRead) {
  for (const auto& s : kGameSettings) {
    SCOPED_TRACE(s.entry);
    for (int stored : {-1, 0, 9}) {
      MemoryProfile profile;
      profile.WriteInt(s.section, s.entry, stored);
      CVTrixDoc doc(&profile);
      EXPECT_EQ(doc.*s.member, stored);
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
  for (const auto& s : kCopSettings) doc.*s.member = ++value;
  doc.m_bShowMessages = 0;
  doc.m_bMaxDragDrop = 0;
  doc.m_nLoanMultiplier = 7;
  doc.m_nMinLoanAmount = 123456;
  doc.SavePreferences();
  EXPECT_EQ(profile.Size(), 12u * 6u + 8u + 4u);

  CVTrixDoc again(&profile);
  for (int i = 0; i < kNumDrugs; ++i)
    EXPECT_EQ(Fields(again.m_arrDrugs[i]), Fields(doc.m_arrDrugs[i])) << "drug " << i;
  for (const auto& s : kCopSettings) EXPECT_EQ(again.*s.member, doc.*s.member) << s.entry;
  for (const auto& s : kGameSettings) EXPECT_EQ(again.*s.member, doc.*s.member) << s.entry;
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

// A number the profile holds as text that is not a whole 32-bit number reads as missing.
TEST(PreferencesTest, UnreadableNumbersReadAsMissing) {
  const struct {
    const char* text;
    int read;
  } cases[] = {{"42", 42},          {"-7", -7},          {"2147483647", 2147483647},
               {"2147483648", 70}, {"-2147483649", 70}, {"12x", 70},
               {"", 70},           {" 5", 70},          {"4.5", 70},
               {"abc", 70}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    MemoryProfile profile;
    profile.WriteString(kCops, "EscapeProb", c.text);
    CVTrixDoc doc(&profile);
    EXPECT_EQ(doc.m_nEscapeProb, c.read);
  }
}

}  // namespace
