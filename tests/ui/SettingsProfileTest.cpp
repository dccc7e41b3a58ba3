// The settings store over QSettings: each backslash of a section is one level of groups.
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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
