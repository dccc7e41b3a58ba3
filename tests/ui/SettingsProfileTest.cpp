// The settings store over QSettings: each backslash of a section is one level of groups, and
// numbers read as the in-memory store reads them.
#include <QSettings>
#include <QTemporaryDir>

#include <iterator>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "Profile.h"
#include "SettingsProfile.h"

namespace {

class SettingsProfileTest : public ::testing::Test {
 protected:
  QString Ini() const { return m_dir.filePath(QStringLiteral("settings.ini")); }
  QTemporaryDir m_dir;
};

TEST_F(SettingsProfileTest, EachBackslashOfASectionIsAGroupLevel) {
  struct Case {
    const char* section;
    const char* entry;
    QStringList groups;   // as a reader of the native store finds the value
  };
  const Case cases[] = {
      {"Preferences", "PlaySound", {"Preferences"}},
      {"Preferences\\Cops", "EscapeProb", {"Preferences", "Cops"}},
      {"Preferences\\Drugs\\Drug0", "MinPrice", {"Preferences", "Drugs", "Drug0"}},
      {"HiScores\\11", "Money", {"HiScores", "11"}},
      {"HiScores\\\\3\\", "Name", {"HiScores", "3"}},   // doubled and trailing backslashes
  };
  {
    SettingsProfile profile(Ini());
    int value = 100;
    for (const Case& c : cases) profile.WriteInt(c.section, c.entry, ++value);
  }
  QSettings native(Ini(), QSettings::IniFormat);
  int value = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.section);
    for (const QString& group : c.groups) native.beginGroup(group);
    EXPECT_EQ(native.value(QString::fromLatin1(c.entry)).toInt(), ++value);
    for (qsizetype i = 0; i < c.groups.size(); ++i) native.endGroup();
  }
}

TEST_F(SettingsProfileTest, ReadsBackWhatItWroteAndFallsBackOtherwise) {
  SettingsProfile profile(Ini());
  profile.WriteInt("HiScores\\1", "Money", -3500);
  profile.WriteString("HiScores\\1", "Name", "Zoë, the \"best\"");
  profile.WriteString("HiScores\\1", "Alive", "Yes");
  profile.WriteString("Preferences", "Hand edited", "twelve");

  EXPECT_EQ(profile.ReadInt("HiScores\\1", "Money", 0), -3500);
  EXPECT_EQ(profile.ReadString("HiScores\\1", "Name", ""), "Zoë, the \"best\"");
  EXPECT_EQ(profile.ReadInt("HiScores\\2", "Money", -999999999), -999999999);
  EXPECT_EQ(profile.ReadString("HiScores\\2", "Name", "01110001"), "01110001");
  EXPECT_EQ(profile.ReadInt("Preferences", "Hand edited", 7), 7) << "text is not a number";
  // A number reads as text too, as the store holds it.
  EXPECT_EQ(profile.ReadString("HiScores\\1", "Money", ""), "-3500");

  profile.DeleteValue("HiScores\\1", "Alive");
  EXPECT_EQ(profile.ReadString("HiScores\\1", "Alive", "gone"), "gone");
  EXPECT_EQ(profile.ReadInt("HiScores\\1", "Money", 0), -3500) << "only the one entry goes";
}

}  // namespace

namespace {

// Texts a hand-edited settings file can hold where a number belongs, and what each reads as
// (nothing: the reader's fallback). The real store and the in-memory one must agree on every
// one, or a test over the in-memory store says nothing about the game.
struct StoredNumber {
  std::string text;
  std::optional<int> read;
};
const StoredNumber kStoredNumbers[] = {
    {"42", 42},
    {"007", 7},
    {"-0", 0},
    {"+42", 42},
    {"-42", -42},
    {" 42", 42},
    {"42 ", 42},
    {"\t42\n", 42},
    {"\v\f\r42", 42},
    {"\xC2\xA0" "42", 42},          // no-break space
    {"42\xE3\x80\x80", 42},         // ideographic space
    {"\xE2\x80\xAF" "42\xE2\x80\xA8", 42},  // narrow no-break space, line separator
    {"2147483647", 2147483647},
    {"-2147483648", -2147483647 - 1},
    {"2147483648", std::nullopt},
    {"-2147483649", std::nullopt},
    {"99999999999999999999", std::nullopt},
    {"", std::nullopt},
    {"   ", std::nullopt},
    {"-", std::nullopt},
    {"+", std::nullopt},
    {"+-4", std::nullopt},
    {"--4", std::nullopt},
    {"4 2", std::nullopt},
    {"42x", std::nullopt},
    {"x42", std::nullopt},
    {"4.0", std::nullopt},
    {"4e2", std::nullopt},
    {"0x10", std::nullopt},
    {"1_000", std::nullopt},
    {"\xE2\x80\x8B" "4", std::nullopt},  // a zero-width space is not a blank
    {"\xEF\xBC\x94\xEF\xBC\x92", std::nullopt},  // full-width digits
    {"\xD9\xA4", std::nullopt},                  // an Arabic-Indic digit
    {"\xC0\xA0" "4", std::nullopt},              // an overlong space is no character at all
    // The store reads a number as a C string: a NUL ends it.
    {std::string("4\0", 2), 4},
    {std::string("4 \0x", 4), 4},
    {std::string("\0" "4", 2), std::nullopt},
    {std::string("+\0" "4", 3), std::nullopt},
    {std::string("4x\0", 3), std::nullopt},
    {std::string("4\xC2\xA0\0", 4), std::nullopt},
};

std::string Shown(const std::string& text) {
  std::string shown;
  for (unsigned char c : text) {
    if (c >= 0x20 && c < 0x7F) shown += static_cast<char>(c);
    else shown += "\\x" + QByteArray(1, static_cast<char>(c)).toHex().toStdString();
  }
  return '"' + shown + '"';
}

TEST_F(SettingsProfileTest, NumbersReadTheSameFromTheSettingsFileAndFromMemory) {
  constexpr int kFallback = -999;
  MemoryProfile memory;
  {
    SettingsProfile written(Ini());
    for (std::size_t i = 0; i < std::size(kStoredNumbers); ++i) {
      const std::string entry = "N" + std::to_string(i);
      written.WriteString("Preferences", entry, kStoredNumbers[i].text);
      memory.WriteString("Preferences", entry, kStoredNumbers[i].text);
      // Before it reaches the file, as the game that wrote it reads it back.
      EXPECT_EQ(written.ReadInt("Preferences", entry, kFallback), kStoredNumbers[i].read.value_or(kFallback))
          << Shown(kStoredNumbers[i].text) << " as written";
    }
    ASSERT_TRUE(written.Sync());
  }
  SettingsProfile reread(Ini());
  ASSERT_TRUE(reread.ReadCleanly());
  for (std::size_t i = 0; i < std::size(kStoredNumbers); ++i) {
    const std::string entry = "N" + std::to_string(i);
    const int want = kStoredNumbers[i].read.value_or(kFallback);
    EXPECT_EQ(reread.ReadInt("Preferences", entry, kFallback), want) << Shown(kStoredNumbers[i].text) << " from the file";
    EXPECT_EQ(memory.ReadInt("Preferences", entry, kFallback), want) << Shown(kStoredNumbers[i].text) << " in memory";
    EXPECT_EQ(ReadStoredNumber(kStoredNumbers[i].text), kStoredNumbers[i].read) << Shown(kStoredNumbers[i].text);
  }
}

}  // namespace
