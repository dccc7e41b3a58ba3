// The settings file is edited by hand and may sit where it cannot be written. A value that
// cannot be read starts the game with its default; a write that fails is told to the player
// when it would lose a high score or the options, and the game goes on.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <functional>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "OptionsSheet.h"
#include "PageConfigDrugs.h"
#include "HighScores.h"
#include "HighScoresDlg.h"
#include "ScreenFixture.h"
#include "SettingsProfile.h"
#include "VTrixDoc.h"

namespace vtrix_ui_test {
namespace {

// A settings file as the game writes it, with every value away from its default, so that a
// value read as its default can only have come from the fallback.
QByteArray WrittenSettings(const QString& path) {
  {
    // The profile and document live only inside this block, so the file is opened for reading
    // after both of them are gone.
    SettingsProfile profile(path);
    CVTrixDoc doc(&profile);
    doc.m_nEscapeProb = 55;
    doc.m_nHitProb = 45;
    doc.m_nCopDamage = 8;
    doc.m_nDropProb = 25;
    doc.m_nJailCard = 12;
    doc.m_bShowMessages = 0;
    doc.m_nLoanMultiplier = 7;
    doc.m_nMinLoanAmount = 1000;
    // Only the first drug's name is changed, which gives the quote and huge-name cases a written
    // entry to replace.
    doc.m_arrDrugs[0].Name = "Tea";
    doc.SavePreferences();
  }
  QFile file(path);
  // EXPECT rather than ASSERT because ASSERT_* only works in functions returning void; on failure
  // readAll gives empty bytes, and later checks then fail.
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  return file.readAll();
}

void Write(const QString& path, const QByteArray& text) {
  QFile file(path);
  // ASSERT can stop this void function before it writes anything; Truncate drops whatever text the
  // previous case left in the file.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(text);
}

// Replaces the whole line of an entry (under [Preferences]) with other text.
QByteArray WithLine(QByteArray text, const char* entry, const QByteArray& line) {
  QString s = QString::fromUtf8(text);
  // The pattern takes a whole line that begins with the entry and '='; escape() makes the
  // backslashes in names like "Cops\\EscapeProb" literal, and MultilineOption makes ^ and $ match
  // at each line.
  const QRegularExpression pattern(QStringLiteral("^%1=.*$").arg(QRegularExpression::escape(
                                       QString::fromLatin1(entry))),
                                   QRegularExpression::MultilineOption);
  // Without a match the replace below changes nothing, and the case would silently test the
  // unedited file; streaming the entry names which case that was.
  EXPECT_TRUE(s.contains(pattern)) << entry;
  // The new line goes in through a placeholder because, as a QString replacement, its backslashes
  // could be read as references to the match, and bytes such as those in kGarbage would not
  // survive the UTF-8 round trip.
  s.replace(pattern, QStringLiteral("\x01PLACE\x01"));
  QByteArray out = s.toUtf8();
  // QByteArray::replace puts the replacement's bytes in exactly as given; an empty line leaves
  // only the line break, so the entry is gone.
  out.replace("\x01PLACE\x01", line);
  return out;
}

class HandEditedSettings : public ::testing::Test {
 protected:
  // Each test has its own QTemporaryDir, which removes the folder and this file with it when the
  // fixture is destroyed.
  QString Path() const { return m_dir.filePath(QStringLiteral("Vantorix.conf")); }
  QTemporaryDir m_dir;
};

TEST_F(HandEditedSettings, AValueThatCannotBeReadStartsWithItsDefault) {
  // The QByteArray below takes its length from sizeof minus the terminator, so the bytes after the
  // embedded zero stay in.
  static const char kGarbage[] = "\xff\xfe\x00\x80garbage\nno equals sign here\n[unclosed";
  // Written once and passed by value into WithLine, so each case edits a fresh copy and no case
  // sees another's edit.
  const QByteArray written = WrittenSettings(Path());
  const QByteArray hugeName(200000, 'K');
  // Each case names itself for the trace, the entry whose line is replaced, the replacement text,
  // and a check on the document read back.
  const struct {
    const char* what;
    const char* entry;
    QByteArray line;
    std::function<void(const CVTrixDoc&)> check;
  } cases[] = {
      {"a word for a number", "Cops\\EscapeProb", "Cops\\EscapeProb=often",
       [](const CVTrixDoc& d) { EXPECT_EQ(d.m_nEscapeProb, 70); }},
      {"a number beyond 32 bits", "Cops\\HitProb", "Cops\\HitProb=99999999999",
       [](const CVTrixDoc& d) { EXPECT_EQ(d.m_nHitProb, 65); }},
      {"a list", "LoanMultiplier", "LoanMultiplier=3, 9",
       [](const CVTrixDoc& d) { EXPECT_EQ(d.m_nLoanMultiplier, 4); }},
      {"a value of another type", "MinLoanAmount", "MinLoanAmount=@Rect(1 2 3 4)",
       [](const CVTrixDoc& d) { EXPECT_EQ(d.m_nMinLoanAmount, 5500); }},
      {"a broken serialized value", "MinLoanAmount",
       "MinLoanAmount=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\xffQ)",
       [](const CVTrixDoc& d) { EXPECT_EQ(d.m_nMinLoanAmount, 5500); }},
      {"an empty value", "ShowMessages", "ShowMessages=",
       [](const CVTrixDoc& d) { EXPECT_EQ(d.m_bShowMessages, 1); }},
      {"the entry missing", "Cops\\Damage", "",
       [](const CVTrixDoc& d) { EXPECT_EQ(d.m_nCopDamage, 5); }},
      {"the entry twice", "Cops\\DropProb", "Cops\\DropProb=20\nCops\\DropProb=40",
       [](const CVTrixDoc& d) { EXPECT_TRUE(d.m_nDropProb == 20 || d.m_nDropProb == 40); }},
      {"the section twice", "Cops\\JailCard", "\n[Preferences]\nCops\\JailCard=15\n[Preferences]",
       [](const CVTrixDoc& d) {
         // Cops\\JailCard is replaced by a second [Preferences] header, a new value and a third
         // header; 15 must come from the repeated section, while EscapeProb keeps the 55 of the
         // first.
         EXPECT_EQ(d.m_nJailCard, 15);
         EXPECT_EQ(d.m_nEscapeProb, 55) << "the rest of the section still counts";
       }},
      {"blanks around a number", "Cops\\HitProb", "Cops\\HitProb=  33  ",
       [](const CVTrixDoc& d) { EXPECT_EQ(d.m_nHitProb, 33); }},
      {"binary garbage and a line without '='", "Cops\\Toughness",
       QByteArray(kGarbage, sizeof kGarbage - 1),
       [](const CVTrixDoc& d) {
         // The unreadable bytes stand where the toughness line was, so toughness falls back to 2
         // while EscapeProb keeps 55.
         EXPECT_EQ(d.m_nCopToughness, 2);
         EXPECT_EQ(d.m_nEscapeProb, 55) << "the lines before still count";
       }},
      {"a quote that is never closed", "Drugs\\Drug0\\Name", "Drugs\\Drug0\\Name=\"Tea",
       [](const CVTrixDoc& d) {
         // Everything after the quote is part of the name; what it swallowed reads as missing.
         EXPECT_EQ(d.m_nLoanMultiplier, 4);
         EXPECT_EQ(d.m_nMinLoanAmount, 5500);
         // EscapeProb still reads 55 while the two loan values fall back, so the unclosed quote
         // swallowed only lines after it.
         EXPECT_EQ(d.m_nEscapeProb, 55);
       }},
      {"a huge name", "Drugs\\Drug0\\Name", "Drugs\\Drug0\\Name=" + hugeName,
       [&](const CVTrixDoc& d) { EXPECT_EQ(d.m_arrDrugs[0].Name.size(), hugeName.size()); }},
  };
  // Each case writes its edited file, then builds a fresh profile and document over it; for
  // example "often" over EscapeProb's written 55 must read back as 70, not 55.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Write(Path(), WithLine(written, c.entry, c.line));
    SettingsProfile profile(Path());
    CVTrixDoc doc(&profile);
    c.check(doc);
    // And a game can be played on what was read.
    SeedRandom(5);
    doc.NewGame();
    doc.Jet(3);
    EXPECT_GE(doc.m_nDay, 2);
  }
}

TEST_F(HandEditedSettings, AFileOfNoiseGivesTheBuiltInSettings) {
  // A fixed seed gives the same 64 KiB of noise on every run; each byte is a 32-bit draw narrowed
  // to a char.
  std::mt19937 noise(7);
  QByteArray bytes(64 * 1024, '\0');
  for (char& b : bytes) b = static_cast<char>(noise());
  Write(Path(), bytes);

  SettingsProfile profile(Path());
  CVTrixDoc read(&profile);
  // A document built with no profile holds the built-in values that the read one is compared
  // against, on drug names and prices and four of the numbers.
  const CVTrixDoc builtIn;
  for (int i = 0; i < kNumDrugs; ++i) {
    EXPECT_EQ(read.m_arrDrugs[i].Name, builtIn.m_arrDrugs[i].Name);
    EXPECT_EQ(read.m_arrDrugs[i].MinPrice, builtIn.m_arrDrugs[i].MinPrice);
    EXPECT_EQ(read.m_arrDrugs[i].MaxPrice, builtIn.m_arrDrugs[i].MaxPrice);
  }
  EXPECT_EQ(read.m_nEscapeProb, builtIn.m_nEscapeProb);
  EXPECT_EQ(read.m_nCopDamage, builtIn.m_nCopDamage);
  EXPECT_EQ(read.m_nLoanMultiplier, builtIn.m_nLoanMultiplier);
  EXPECT_EQ(read.m_nMinLoanAmount, builtIn.m_nMinLoanAmount);
}

// Places a settings file cannot be written, even by root (who ignores permissions).
TEST_F(HandEditedSettings, SyncSaysWhenTheStoreCannotBeWritten) {
  // An empty ordinary file, used below as the folder of a path, so nothing can be created beneath
  // it.
  QFile plain(m_dir.filePath(QStringLiteral("plain")));
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  plain.close();
  // A folder named like a settings file, so the file itself cannot be written at that path.
  ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("folder.conf")));
  const struct {
    const char* what;
    QString path;
    bool writable;
  } cases[] = {
      {"an ordinary file", Path(), true},
      {"a file where its folder should be", m_dir.filePath(QStringLiteral("plain/Vantorix.conf")),
       false},
      {"a folder where the file should be", m_dir.filePath(QStringLiteral("folder.conf")), false},
      {"a folder nobody may create", QStringLiteral("/proc/vantorix-settings/Vantorix.conf"), false},
  };
  // Sync reports whether the written value reached the file, yet the read right after shows it is
  // held in memory in every case.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SettingsProfile profile(c.path);
    profile.WriteInt("HiScores\\1", "Money", 1234);
    EXPECT_EQ(profile.Sync(), c.writable);
    // The value holds for this run either way.
    EXPECT_EQ(profile.ReadInt("HiScores\\1", "Money", 0), 1234);
  }
  // Reading the ordinary file afresh shows the first case's Sync really stored the score.
  SettingsProfile reread(Path());
  EXPECT_EQ(reread.ReadInt("HiScores\\1", "Money", 0), 1234);
}

// The whole program over a settings file that turns into a folder once the game has started.
class UnwritableSettings : public Screen {
 protected:
  void MakeSettingsUnwritable() {
    // The file is removed and a folder of the same name made in its place, so every later write
    // fails at that path.
    QFile::remove(m_dir.filePath(QStringLiteral("vantorix.ini")));
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("vantorix.ini")));
  }
  QString CannotWrite() const {
    // Native separators make the path in the expected message match the form the game shows on
    // each platform.
    return QStringLiteral("The settings file \"%1\" cannot be written.\n")
        .arg(QDir::toNativeSeparators(m_dir.filePath(QStringLiteral("vantorix.ini"))));
  }
};

TEST_F(UnwritableSettings, AHighScoreThatCannotBeStoredIsToldAndTheGameGoesOn) {
  RawDraws draws;
  draws.QuietDay();
  StartGame(0);
  // Made unwritable only after the game has started, so just the storing at the game's end fails.
  MakeSettingsUnwritable();
  doc.m_nDay = doc.m_nNumDays;

  // Each handler answers the dialog of that class name when it opens and returns its result; they
  // are registered before FinishGame opens them.
  OnDialog("CPlayerNameDlg", [](QDialog& d) {
    Child<QLineEdit>(d, "nameEdit")->setText(QStringLiteral("Vic"));
    Click(d, "continueButton");
    return d.result();
  });
  QString listed;
  OnDialog("CHighScoresDlg", [&](QDialog& d) {
    if (QTreeWidgetItem* row = Child<QTreeWidget>(d, "scoreList")->topLevelItem(0))
      listed = row->text(0);
    Click(d, "closeButton");
    return d.result();
  });
  OnDialog("CNewGameDlg", [](QDialog& d) {
    Click(d, "newGameButton");
    return d.result();
  });
  // Draws for the day of the new game that newGameButton starts.
  draws.QuietDay();
  view.FinishGame();

  // The messages are joined into the failure text so that a wrong count shows what the player was
  // told.
  ASSERT_EQ(messages.size(), 2u) << QStringList(messages.begin(), messages.end()).join('|');
  EXPECT_EQ(messages[0], "You kick ass!  You rank number 1");
  EXPECT_EQ(messages[1], CannotWrite() + "Your high score is kept only until you quit.");
  EXPECT_EQ(listed, "Vic") << "the table of this run still holds the result";
  EXPECT_EQ(doc.m_nDay, 1) << "a new game has started";
  EXPECT_FALSE(view.InOpeningMode());
}

TEST_F(UnwritableSettings, OptionsThatCannotBeStoredAreToldAndHoldForTheRun) {
  MakeSettingsUnwritable();
  OnDialog("OptionsSheet", [](QDialog& d) {
    auto& sheet = dynamic_cast<COptionsSheet&>(d);
    // Row 11 is renamed and accepted; the name must reach the document even though storing it
    // fails.
    sheet.DrugsPage()->DrugList()->setCurrentRow(11);
    sheet.DrugsPage()->NameEdit()->setText("Grass");
    sheet.OkButton()->click();
    return sheet.result();
  });
  frame.m_actOptions->trigger();

  EXPECT_EQ(doc.m_arrDrugs[11].Name, "Grass");
  ASSERT_EQ(messages.size(), 1u) << QStringList(messages.begin(), messages.end()).join('|');
  EXPECT_EQ(messages[0], CannotWrite() + "The options hold only until you quit.");
}

TEST_F(UnwritableSettings, TheSoundSwitchAndClearedScoresThatCannotBeStoredAreTold) {
  m_profile.WriteString("HiScores\\1", "Name", "Vic");
  m_profile.WriteInt("HiScores\\1", "Money", 900);
  MakeSettingsUnwritable();

  // Sound was on, so one trigger turns it off; answers = {true} below says yes to clearing the
  // scores.
  frame.m_actSoundOn->trigger();
  EXPECT_EQ(app.m_bPlaySound, 0) << "the switch holds for this run";
  CHighScoresDlg scores(&m_profile, &view);
  answers = {true};
  scores.show();
  Click(scores, "clearButton");
  EXPECT_TRUE(ReadHighScores(m_profile).empty());

  ASSERT_EQ(messages.size(), 2u) << QStringList(messages.begin(), messages.end()).join('|');
  EXPECT_EQ(messages[0], CannotWrite() + "The sound switch holds only until you quit.");
  EXPECT_EQ(messages[1], CannotWrite() + "The high scores are back the next time the game starts.");
}

// The same two actions over a writable file, where neither tells the player anything.
TEST_F(Screen, TheSoundSwitchAndClearingTheScoresSayNothingWhenStored) {
  frame.m_actSoundOn->trigger();
  CHighScoresDlg scores(&m_profile, &view);
  answers = {true};
  scores.show();
  Click(scores, "clearButton");
  EXPECT_TRUE(messages.empty()) << QStringList(messages.begin(), messages.end()).join('|');
}

}  // namespace
}  // namespace vtrix_ui_test
