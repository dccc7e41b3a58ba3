// The settings file's INI form against QSettings itself, the program that wrote every settings
// file there is: what it writes reads the same here, an unchanged file writes back byte for
// byte, and a change comes out as QSettings would have written it.
#include <QFile>
#include <QPoint>
#include <QRect>
#include <QSettings>
#include <QSize>
#include <QTemporaryDir>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FileBytes.h"
#include "IniFile.h"
#include "SettingsProfile.h"

namespace vtrix_ui_test {
namespace {

using vtrix::FormatIni;
using vtrix::IniToVariant;
using vtrix::IniValues;
using vtrix::ParseIni;

// A text with the bytes past ASCII and the controls shown, for failure messages.
std::string Shown(const QByteArray& bytes) {
  std::string shown;
  for (const char c : bytes) {
    const auto u = static_cast<unsigned char>(c);
    if (u == '\n') shown += "\\n\n";
    else if (u >= 0x20 && u < 0x7F) shown += c;
    else shown += "<" + QByteArray(1, c).toHex().toStdString() + ">";
  }
  return shown;
}

QString Utf8(const char* text, qsizetype size = -1) { return QString::fromUtf8(text, size); }

class IniFileTest : public ::testing::Test {
 protected:
  // A new name each time: QSettings keeps what it read of a file by its name.
  QString NewFile() { return m_dir.filePath(QStringLiteral("s%1.ini").arg(++m_files)); }

  // The values as QSettings reads them from `path`, and whether it read them cleanly.
  std::map<QString, QVariant> QtRead(const QString& path, bool* clean) {
    QSettings qt(path, QSettings::IniFormat);
    std::map<QString, QVariant> values;
    for (const QString& key : qt.allKeys()) values[key] = qt.value(key);
    *clean = qt.status() == QSettings::NoError;
    return values;
  }

  // Every value QSettings reads from `path` reads the same here, and no other.
  void ExpectSameValues(const QString& path) {
    bool qtClean = false;
    const auto expected = QtRead(path, &qtClean);
    IniValues ours;
    EXPECT_EQ(ParseIni(Contents(path), &ours), qtClean) << "whether the file reads cleanly";
    std::map<QString, QVariant> read;
    for (auto it = ours.cbegin(); it != ours.cend(); ++it) read[it.key()] = IniToVariant(it.value());
    EXPECT_EQ(read.size(), expected.size());
    for (const auto& [key, value] : expected) {
      SCOPED_TRACE(key.toStdString());
      ASSERT_EQ(read.count(key), 1u);
      EXPECT_EQ(read.at(key), value) << read.at(key).toString().toStdString() << " / "
                                     << value.toString().toStdString();
    }
  }

  QTemporaryDir m_dir;
  int m_files = 0;
};

// Values the game writes, and texts a player can type as a name: each written by QSettings
// into a file of its own, beside a few ordinary entries.
struct Written {
  const char* what;
  QString key;
  QVariant value;
};

std::vector<Written> WrittenValues() {
  return {
      {"a number", "Preferences/Cops/EscapeProb", 70},
      {"a negative number", "HiScores/10/Money", -3500},
      {"the largest number", "Preferences/MinLoanAmount", 2147483647},
      {"true", "MainWindow/maximized", true},
      {"false", "MainWindow/maximized", false},
      {"a place", "MainWindow/place", QRect(-20, 30, 1024, 768)},
      {"a size", "MainWindow/size", QSize(640, 480)},
      {"a point", "MainWindow/at", QPoint(-1, 2)},
      {"a plain name", "Preferences/Drugs/Drug0/Name", "Acid"},
      {"a name with spaces", "HiScores/1/Name", "Big Vic the Third"},
      {"an empty name", "HiScores/1/Name", ""},
      {"a comma", "Preferences/Drugs/Drug3/Name", "Salt, fine"},
      {"a semicolon", "HiScores/2/Name", "me;you"},
      {"an equals sign", "HiScores/2/Name", "a=b"},
      {"quotes", "HiScores/2/Name", "Zo\u00eb, the \"best\""},
      {"a backslash", "Files/lastFolder", "C:\\games\\saved"},
      {"a leading space", "HiScores/3/Name", " Ann"},
      {"a trailing space", "HiScores/3/Name", "Ann "},
      {"only spaces", "HiScores/3/Name", "   "},
      {"a tab and line breaks", "HiScores/3/Name", "a\tb\nc\rd"},
      {"other controls", "HiScores/3/Name", Utf8("\x01\x1f" "a\x7f" "b")},
      {"a NUL before a hex digit", "HiScores/3/Name", Utf8("4\0" "2b", 4)},
      {"a control before a hex digit", "HiScores/3/Name", Utf8("\x02" "f\x03" "g")},
      {"non-ASCII", "Preferences/Drugs/Drug1/Name", Utf8("Caf\xc3\xa9 \xe2\x82\xac \xe6\x9d\xb1")},
      {"outside the BMP", "HiScores/4/Name", Utf8("\xf0\x9f\x98\x80 grin")},
      {"an @ prefix", "HiScores/4/Name", "@home"},
      {"two @s", "HiScores/4/Name", "@@x"},
      {"what looks like a place", "HiScores/4/Name", "@Rect(1 2 3 4)"},
      {"what looks like nothing", "HiScores/4/Name", "@Invalid()"},
      {"an @ inside", "HiScores/4/Name", "me@home"},
      {"a percent sign", "HiScores/4/Name", "100% sure"},
      {"brackets", "HiScores/4/Name", "[Preferences]"},
      {"a leading semicolon", "HiScores/4/Name", ";comment"},
      {"a key in no section", "TopLevel", "x"},
      {"a section named General", "General/x", 5},
      {"a key with odd characters", "Odd Section/k\u00e9y %/\u6771", "v"},
  };
}

TEST_F(IniFileTest, WhatQSettingsWritesReadsTheSameAndWritesBackByteForByte) {
  for (const Written& c : WrittenValues()) {
    SCOPED_TRACE(c.what);
    const QString path = NewFile();
    {
      QSettings qt(path, QSettings::IniFormat);
      qt.setValue(QStringLiteral("Preferences/PlaySound"), 1);
      qt.setValue(QStringLiteral("HiScores/11/Alive"), QStringLiteral("Yes"));
      qt.setValue(c.key, c.value);
    }
    const QByteArray written = Contents(path);
    ExpectSameValues(path);
    IniValues ours;
    ASSERT_TRUE(ParseIni(written, &ours));
    EXPECT_EQ(IniToVariant(ours.value(c.key)), c.value);
    EXPECT_EQ(FormatIni(ours), written) << Shown(FormatIni(ours)) << "\n--- QSettings wrote:\n"
                                        << Shown(written);
  }
}

// The same values written by the store over a file QSettings wrote, beside another change, come
// out as QSettings writes them.
TEST_F(IniFileTest, TheStoreWritesAChangeAsQSettingsDoes) {
  for (const Written& c : WrittenValues()) {
    SCOPED_TRACE(c.what);
    const QString before = NewFile();
    {
      QSettings qt(before, QSettings::IniFormat);
      qt.setValue(QStringLiteral("Preferences/PlaySound"), 1);
      qt.setValue(QStringLiteral("HiScores/1/Name"), QStringLiteral("Old"));
      qt.setValue(QStringLiteral("HiScores/1/Money"), 5);
    }
    const QString byQt = NewFile();
    const QString byUs = NewFile();
    WriteFile(byQt, Contents(before));
    WriteFile(byUs, Contents(before));
    {
      QSettings qt(byQt, QSettings::IniFormat);
      qt.remove(QStringLiteral("HiScores/1/Money"));
      qt.setValue(QStringLiteral("Preferences/PlaySound"), 0);
      qt.setValue(c.key, c.value);
    }
    SettingsProfile store(byUs);
    store.DeleteValue("HiScores\\1", "Money");
    store.WriteInt("Preferences", "PlaySound", 0);
    store.SetValue(c.key, c.value);
    EXPECT_EQ(store.Value(c.key), c.value) << "before it is written";
    ASSERT_TRUE(store.Sync()) << store.Problem().toStdString();
    EXPECT_EQ(Contents(byUs), Contents(byQt)) << Shown(Contents(byUs)) << "\n--- QSettings wrote:\n"
                                              << Shown(Contents(byQt));
  }
}

// Files edited by hand: every value QSettings reads from them reads the same here, and a change
// writes the file in QSettings' own form.
TEST_F(IniFileTest, AHandEditedFileReadsAsQSettingsReadsIt) {
  const struct {
    const char* what;
    QByteArray text;
  } cases[] = {
      {"comments and blank lines", "; mine\n\n[Preferences]\n;PlaySound=1\nPlaySound=0 ; off\n\n"},
      {"blanks around keys and values", "[ Preferences ]\n  Cops\\HitProb  =  33  \n"},
      {"line ends of other systems", "[Preferences]\r\nPlaySound=0\r\nCops\\Damage=7\rX=1\n\r"},
      {"keys before any section", "PlaySound=0\n[Preferences]\nPlaySound=1\n"},
      {"[General] and [%General]", "[General]\na=1\n[%General]\nb=2\n[general]\nc=3\n"},
      {"a section given twice", "[Preferences]\na=1\n[MainWindow]\nm=2\n[Preferences]\nb=3\n"},
      {"an entry given twice", "[Preferences]\na=1\na=2\n"},
      {"a section as groups", "[Preferences\\Cops]\nEscapeProb=55\n[Preferences]\nCops\\HitProb=5\n"},
      {"escaped keys", "[S%E9ction]\nk%U6771%20x=1\n%zz=2\n%4=3\n"},
      {"raw UTF-8 in a key", "[Pr\xc3\xa9\x66]\nk\xc3\xa9=1\n"},
      {"a list", "[Preferences]\nLoanMultiplier=3, 9\nTwo=\"a, b\", c\nEnd=x,\n"},
      {"quoted values", "[HiScores\\1]\nName=\"  Vic  \"\nMoney=\"12\"34\nAlive=  \"Yes\"  \n"},
      {"a quote never closed", "[Preferences]\nName=\"Tea\nPlaySound=0\n[HiScores]\nx=1\n"},
      {"escapes", "[P]\na=\\x41\\102\\t\\q\\?\\'\\\"z\nb=\\x\nc=\\xfffffg\nd=tail\\\n  e=1\n"},
      {"escaped blanks at the end", "[P]\na=x \\t \nb=x  \\\nc=\"x\" y \n"},
      {"an escaped line break", "[P]\na=one\\\ntwo\nb=three\\\r\nfour\n"},
      {"UTF-8 and broken UTF-8", "[P]\na=Caf\xc3\xa9\nb=\xff\xfe\n"},
      {"@ forms", "[P]\na=@@x\nb=@Rect(1 2 3 4)\nc=@Rect(1 2 3)\nd=@Invalid()\ne=@String(x)\n"
                  "f=@Size(1 2)\ng=@Point(3 4)\nh=@ByteArray(ab)\n"},
      {"a line without '='", "[P]\na=1\nnothing here\nb=2\n"},
      {"a section never closed", "[P]\na=1\n[Q\nb=2\n"},
      {"an empty value", "[P]\na=\n"},
      {"semicolons and equals in quotes", "[P]\na=\"x;y=z\"\nb=x=y\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString path = NewFile();
    WriteFile(path, c.text);
    ExpectSameValues(path);
  }
}

// A file saved by an editor that starts it with a byte order mark still reads (Qt 6.4's own
// reader loses its first section).
TEST_F(IniFileTest, AByteOrderMarkIsSkipped) {
  IniValues values;
  EXPECT_TRUE(ParseIni("\xef\xbb\xbf[Preferences]\nPlaySound=0\n", &values));
  EXPECT_EQ(values.value(QStringLiteral("Preferences/PlaySound")), QStringList{QStringLiteral("0")});
}

// A change to a hand-edited file writes it in QSettings' form: the same bytes QSettings writes,
// except where QSettings turns the player's text into something else (a text starting with '@'
// that is no form of its own gains a second '@'; a broken form turns into "@Invalid()"), where
// the text is kept as it stood.
TEST_F(IniFileTest, AChangeToAHandEditedFileIsWrittenInQSettingsForm) {
  const QByteArray texts[] = {
      "; mine\n[Preferences]\nPlaySound=1 ; on\nCops\\HitProb  =  33  \n[MainWindow]\nplace=@Rect(1 2 3 4)\n",
      "[Preferences]\r\nPlaySound=1\r\n[Preferences\\Cops]\r\nDamage=7\r\n",
      "x=1\n[General]\ny=2\n[HiScores]\n1\\Name=\"  Vic  \"\n1\\Money=12\n",
      "[P]\na=\\x41\\102\\t\nb=3, 9\nc=\"a, b\", c\nd=\xc3\xa9\\x7f\n",
  };
  for (const QByteArray& text : texts) {
    SCOPED_TRACE(Shown(text));
    const QString byQt = NewFile();
    const QString byUs = NewFile();
    WriteFile(byQt, text);
    WriteFile(byUs, text);
    QSettings(byQt, QSettings::IniFormat).setValue(QStringLiteral("Preferences/PlaySound"), 0);
    SettingsProfile store(byUs);
    store.WriteInt("Preferences", "PlaySound", 0);
    ASSERT_TRUE(store.Sync());
    EXPECT_EQ(Contents(byUs), Contents(byQt)) << Shown(Contents(byUs)) << "\n--- QSettings wrote:\n"
                                              << Shown(Contents(byQt));
  }
}

// A file QSettings wrote with every kind of value the game keeps, read by the store and written
// again with nothing changed and then with one entry changed back to what it was.
TEST_F(IniFileTest, AFileWrittenAgainUnchangedKeepsItsBytes) {
  const QString path = NewFile();
  {
    QSettings qt(path, QSettings::IniFormat);
    for (const Written& c : WrittenValues()) qt.setValue(c.key, c.value);
  }
  const QByteArray before = Contents(path);
  {
    SettingsProfile store(path);
    ASSERT_TRUE(store.ReadCleanly());
    ASSERT_TRUE(store.Sync());
    store.WriteString("HiScores\\1", "Name", store.ReadString("HiScores\\1", "Name", "?"));
    store.SetValue(QStringLiteral("MainWindow/place"), store.Value(QStringLiteral("MainWindow/place")));
    ASSERT_TRUE(store.Sync());
  }
  EXPECT_EQ(Contents(path), before) << Shown(Contents(path));
}

// Values a hand-edited file can give that QSettings would not write back as they were read:
// each is written in a form that reads back to the same value, and writing that again gives
// the same bytes.
TEST_F(IniFileTest, WhatAFileHoldsIsWrittenBackToTheSameValues) {
  const struct {
    const char* what;
    QByteArray text;
    QString key;
    QString value;   // as read, and as read again from what we wrote
  } cases[] = {
      // UTF-8 has no form for a lone surrogate: written as UTF-8 it came back as '?'.
      {"a lone high surrogate", "[P]\na=x\\xd83dy\n", "P/a", Utf8("x") + QChar(0xD83D) + "y"},
      {"a lone low surrogate before a hex digit", "[P]\na=\\xdc00\\x66\n", "P/a",
       QString(QChar(0xDC00)) + "f"},
      // A U+FEFF at the start of a run of UTF-8 was taken for a byte order mark and dropped.
      {"U+FEFF after an escape", "[P]\na=\\t\xef\xbb\xbfz\n", "P/a", Utf8("\t\xef\xbb\xbfz")},
      {"U+FEFF after a quote", "[P]\na=\"\"\xef\xbb\xbf\n", "P/a", QString(QChar(0xFEFF))},
      // A key ending in a group of nothing was written with a backslash right before its '=',
      // which escapes the '=': the entry was lost.
      {"a key ending in '/'", "[P]\nc/=1\n", "P/c", "1"},
      {"a key starting with '/'", "/c=1\n", "c", "1"},
      {"a key starting with '\\'", "\\c=1\n", "c", "1"},
      {"an empty group inside a key", "[P]\nc\\\\d=1\n", "P/c/d", "1"},
      {"a section with an empty key", "[P]\n=1\n", "P", "1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    IniValues read;
    EXPECT_TRUE(ParseIni(c.text, &read));
    EXPECT_EQ(read.value(c.key), QStringList{c.value}) << Shown(read.value(c.key).join('|').toUtf8());
    const QByteArray written = FormatIni(read);
    IniValues back;
    EXPECT_TRUE(ParseIni(written, &back)) << Shown(written);
    EXPECT_EQ(back, read) << Shown(written);
    EXPECT_EQ(FormatIni(back), written);
  }
}

// A place whose far edge lies past the ends of an int made the reader's rectangle overflow; it
// reads as its text, as a broken form does, and a place at the very ends still reads. (The
// expected place is made from its corners: QRect's own x, y, width, height form overflows there.)
TEST_F(IniFileTest, APlacePastTheEndsOfAnIntIsNoPlace) {
  const QString tooFar[] = {"@Rect(2147483647 0 2 10)", "@Rect(0 -2147483648 10 -1)",
                            "@Rect(2000000000 0 2000000000 10)"};
  for (const QString& text : tooFar) {
    SCOPED_TRACE(text.toStdString());
    const QVariant value = IniToVariant({text});
    EXPECT_EQ(value, QVariant(text));
    EXPECT_FALSE(value.toRect().isValid());
  }
  EXPECT_EQ(IniToVariant({QStringLiteral("@Rect(2147483646 -2147483648 2 1)")}),
            QVariant(QRect(QPoint(2147483646, -2147483648), QPoint(2147483647, -2147483648))));
}

}  // namespace
}  // namespace vtrix_ui_test
