// A saved game is outside input: whatever the player points the game at opens at once or is
// refused at once with a reason, the log in it can never make the game crawl, a file the game
// could not read is never overwritten unasked, and any file name the system gives can be opened.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <set>
#include <string>

#include <dirent.h>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "FileBytes.h"
#include "GameLimits.h"
#include "SafeFile.h"
#include "ScreenFixture.h"

namespace vtrix_ui_test {
namespace {

constexpr qsizetype kFieldsEnd = 276;   // the version and the fields before the log

// A log in the untagged 8-bit form the reader also takes: one byte a character, so a file
// within the size bound can hold twice the log a save writes.
QByteArray NarrowLog(const QByteArray& text) {
  QByteArray mark;
  const auto n = static_cast<quint32>(text.size());
  if (n < 0xFF) {
    mark.append(char(n));
  } else if (n < 0xFFFE) {
    mark.append(char(0xFF)).append(char(n & 0xFF)).append(char(n >> 8));
  } else {
    mark.append("\xFF\xFF\xFF", 3);
    for (int k = 0; k < 4; ++k) mark.append(char((n >> (8 * k)) & 0xFF));
  }
  return mark + text;
}

// The names in a folder as bytes; Qt's own listing cannot show names that are not UTF-8.
std::set<QByteArray> RawEntries(const QString& folder) {
  std::set<QByteArray> names;
  if (DIR* dir = ::opendir(QFile::encodeName(folder).constData())) {
    while (const dirent* entry = ::readdir(dir)) {
      const QByteArray name(entry->d_name);
      if (name != "." && name != "..") names.insert(name);
    }
    ::closedir(dir);
  }
  return names;
}

class GameFileSafety : public Screen {
 protected:
  QString LastMessage() const { return messages.empty() ? QString() : messages.back(); }

  // A quiet first day saved to `name`; returns its path and leaves the game in progress.
  QString SaveFirstDay(const char* name, int district = 0) {
    RawDraws draws;
    draws.QuietDay();
    StartGame(district);
    const QString path = m_dir.filePath(QString::fromLatin1(name));
    saveAnswer = path;
    view.OnSaveAs();
    EXPECT_TRUE(messages.empty());
    messages.clear();
    return path;
  }
};

TEST_F(GameFileSafety, AnythingButASavedGameSizedFileIsRefusedAtOnce) {
  RawDraws draws;
  draws.QuietDay();
  StartGame(3);
  doc.m_nCash = 4321;

  const QString fifo = m_dir.filePath(QStringLiteral("fifo.vtx"));
  ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const QString zero = m_dir.filePath(QStringLiteral("zero.vtx"));
  ASSERT_EQ(symlink("/dev/zero", QFile::encodeName(zero).constData()), 0);
  const QString folder = m_dir.filePath(QStringLiteral("folder.vtx"));
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString sparse = m_dir.filePath(QStringLiteral("sparse.vtx"));   // 2 GB, no blocks
  WriteFile(sparse, QByteArray("\x00\x00\x80\x3f", 4));
  ASSERT_EQ(truncate(QFile::encodeName(sparse).constData(), off_t{2} << 30), 0);
  const QString oneOver = m_dir.filePath(QStringLiteral("one-over.vtx"));
  WriteFile(oneOver, QByteArray("\x00\x00\x80\x3f", 4) +
                         QByteArray(qsizetype(kMaxSavedGameBytes) - 3, '\x01'));

  struct Case {
    QString path;
    const char* reason;
  } const cases[] = {
      {fifo, "not an ordinary file"},  {zero, "not an ordinary file"},
      {folder, "a folder"},            {sparse, "too large (2147483648 bytes"},
      {oneOver, "too large"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    messages.clear();
    openAnswer = c.path;
    view.OnOpen();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Cannot open the game"))) << messages[0];
    EXPECT_TRUE(messages[0].contains(QLatin1String(c.reason))) << messages[0];
    EXPECT_EQ(doc.m_nCash, 4321);
    EXPECT_EQ(doc.m_nLocation, 3);
    EXPECT_EQ(view.m_strPathName, "Vantorix");
  }
}

// A log in a file is cut to its newest part on opening, whatever its shape, and a log that
// grows in play is cut the same way; a save of the longest log stays within the size the game
// opens, and opens again.
TEST_F(GameFileSafety, TheLogIsBoundedOnOpeningAndInPlay) {
  const QString saved = SaveFirstDay("first.vtx");
  const QByteArray fields = Contents(saved).left(kFieldsEnd);
  ASSERT_EQ(fields.size(), kFieldsEnd);
  const qsizetype room = qsizetype(kMaxSavedGameBytes) - kFieldsEnd - 7;

  struct Shape {
    const char* what;
    QByteArray log;
  };
  QByteArray lines;
  while (lines.size() < room - 40) lines += "You meet a friend who gives you a tip.\r\n";
  lines += "THE END";
  const Shape shapes[] = {
      {"one endless line", QByteArray(room - 7, 'a') + "THE END"},
      {"many lines", lines},
  };
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(shape.what);
    messages.clear();
    const QString path = m_dir.filePath(QStringLiteral("crafted.vtx"));
    WriteFile(path, fields + NarrowLog(shape.log));
    ASSERT_LE(QFileInfo(path).size(), qint64(kMaxSavedGameBytes));
    EXPECT_TRUE(view.OpenGameFile(path));
    EXPECT_TRUE(messages.empty()) << LastMessage();
    const std::string log = view.LogText();
    EXPECT_LE(log.size(), kMaxLogBytes);
    EXPECT_GT(log.size(), kMaxLogBytes / 2) << "the newest part is kept, not a sliver";
    EXPECT_TRUE(QByteArray::fromStdString(log).endsWith("THE END"));
    if (shape.log.contains('\n')) {
      EXPECT_EQ(log.rfind("You meet", 0), 0u) << "cut at the start of a line";
    }
  }

  // In play: the log never grows past the bound, and the newest line is always there. Every
  // character here takes two bytes of UTF-8, so a cut inside one would show.
  std::string grown;
  while (grown.size() < kMaxLogBytes + 1000) grown += "\xc3\xa9";
  view.SetLogText(grown);
  view.AppendLog("the newest line\r\n");
  const std::string log = view.LogText();
  EXPECT_LE(log.size(), kMaxLogBytes);
  EXPECT_TRUE(QByteArray::fromStdString(log).endsWith("the newest line\r\n"));
  EXPECT_TRUE(QByteArray::fromStdString(log).isValidUtf8());

  messages.clear();
  view.SetLogText(std::string(kMaxLogBytes, 'x'));
  view.OnSave();
  ASSERT_TRUE(messages.empty()) << LastMessage();
  EXPECT_LE(QFileInfo(view.m_strPathName).size(), qint64(kMaxSavedGameBytes));
  view.SetLogText({});
  keepAnswers.push_back(vtrix::ui::KeepGameChoice::Discard);   // the emptied log is a change
  EXPECT_TRUE(view.OpenGameFile(view.m_strPathName));
  EXPECT_EQ(view.LogText(), std::string(kMaxLogBytes, 'x'));
}

TEST_F(GameFileSafety, AFileOfAnotherVersionIsNeverSavedOverUnasked) {
  const QString path = m_dir.filePath(QStringLiteral("newer.vtx"));
  const QByteArray newer = QByteArray("\x00\x00\x00\x40", 4) + QByteArray(300, '\x01');
  WriteFile(path, newer);
  RawDraws draws;
  draws.QuietDay();
  openAnswer = path;
  view.OnOpen();
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages[0], "Incorrect version or bad file.  Starting a new game....");

  view.OnSave();   // the chooser is cancelled
  EXPECT_EQ(saveAsks, 1) << "the new game has no file yet, so Save asks for a name";
  EXPECT_EQ(Contents(path), newer);
}

// A name that is not UTF-8, as an older system or a memory card leaves behind, given on the
// command line or by the file manager: the game opens it, and Save writes back to it.
TEST_F(GameFileSafety, AFileNameThatIsNotUtf8OpensAndSavesBack) {
  const QString plain = SaveFirstDay("plain.vtx", 2);
  const QByteArray raw = QFile::encodeName(m_dir.path()) + "/g\xe9m\xff.vtx";
  ASSERT_EQ(::rename(QFile::encodeName(plain).constData(), raw.constData()), 0);
  doc.m_nLocation = 0;

  QByteArray program = "vantorix";
  QByteArray argument = raw;
  char* argv[] = {program.data(), argument.data(), nullptr};
  const QString name = vtrix::FileNameArgument(QString::fromLocal8Bit(raw), 2, argv);
  keepAnswers.push_back(vtrix::ui::KeepGameChoice::Discard);   // the district moved above
  ASSERT_TRUE(view.OpenGameFile(name)) << LastMessage();
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(doc.m_nLocation, 2);

  doc.m_nCash = 777;
  view.OnSave();
  EXPECT_TRUE(messages.empty()) << LastMessage();
  EXPECT_EQ(saveAsks, 1) << "only the first Save As asked";
  EXPECT_EQ(RawEntries(m_dir.path()), std::set<QByteArray>{"g\xe9m\xff.vtx"})
      << "saved back to the same name, nothing beside it";
  doc.m_nCash = 0;
  keepAnswers.push_back(vtrix::ui::KeepGameChoice::Discard);
  EXPECT_TRUE(view.OpenGameFile(name));
  EXPECT_EQ(doc.m_nCash, 777);
  ::unlink(raw.constData());   // Qt could not remove it with the folder
}

}  // namespace
}  // namespace vtrix_ui_test
