// A save that cannot land, as on a full disk or past a file-size limit, over the game's own
// earlier file: the earlier file stays whole, nothing is left beside it, and the player is told
// why in the system's words, whatever the size of the game.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <string>

#include <gtest/gtest.h>

#include "FileBytes.h"
#include "FullDisk.h"
#include "ScreenFixture.h"

namespace vtrix_ui_test {
namespace {

// Every entry of the folder, hidden ones included: a temporary file left behind shows here.
QStringList Entries(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                QDir::NoDotAndDotDot, QDir::Name);
}

class SaveFailure : public Screen {
 protected:
  // Saves a quiet first day to `path` and returns the file's bytes.
  QByteArray SaveFirstDay(const QString& path) {
    RawDraws draws;
    draws.QuietDay();
    StartGame(0);
    saveAnswer = path;
    view.OnSaveAs();
    EXPECT_TRUE(messages.empty());
    return Contents(path);
  }

  // After a save that had to fail: one message naming the file and the reason, the file as
  // it was, and nothing new in its folder.
  void ExpectRefused(const QString& path, const QByteArray& earlier, const QStringList& entries,
                     const QString& reason) {
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Cannot save the game to"))) << messages[0];
    EXPECT_TRUE(messages[0].contains(QDir::toNativeSeparators(path))) << messages[0];
    EXPECT_TRUE(messages[0].contains(reason)) << messages[0];
    EXPECT_FALSE(messages[0].contains(QStringLiteral("Unknown error"))) << messages[0];
    EXPECT_EQ(Contents(path), earlier);
    EXPECT_EQ(Entries(QFileInfo(path).absolutePath()), entries) << "no partial file is left";
    EXPECT_EQ(view.m_strPathName, path);
  }
};

// The small game is the case Qt's own save file got wrong: it fits in the write buffer, whose
// failure was only seen at the end and then reported as success.
struct GameSize {
  const char* what;
  std::size_t log;
};
const GameSize kGameSizes[] = {{"a small game", 0}, {"a large game", 40000}};

TEST_F(SaveFailure, AFileSizeLimitKeepsTheEarlierFileWhole) {
  const QString path = m_dir.filePath(QStringLiteral("monday.vtx"));
  const QByteArray earlier = SaveFirstDay(path);
  ASSERT_GT(earlier.size(), 276);
  const QStringList entries = Entries(m_dir.path());

  for (const GameSize& size : kGameSizes) {
    SCOPED_TRACE(size.what);
    messages.clear();
    doc.m_nCash = 12345;
    view.SetLogText(std::string(size.log, 'x'));
    {
      vtrix_test::FileSizeLimit full(100);
      ASSERT_TRUE(full.Ok());
      view.OnSave();   // to the same file, without asking
    }
    ExpectRefused(path, earlier, entries, QStringLiteral("File too large"));
  }

  // Room again: the same Save goes through.
  messages.clear();
  view.OnSave();
  EXPECT_TRUE(messages.empty());
  EXPECT_GT(Contents(path).size(), 40000);
}

TEST_F(SaveFailure, AFullDiskKeepsTheEarlierFileWhole) {
  vtrix_test::SmallTmpfs disk(128);
  if (!disk.Ok()) GTEST_SKIP() << disk.Reason().toStdString();
  const QString path = disk.FilePath(QStringLiteral("monday.vtx"));
  const QByteArray earlier = SaveFirstDay(path);
  ASSERT_GT(earlier.size(), 276);
  ASSERT_TRUE(disk.Fill());
  const QStringList entries = Entries(disk.Path());

  for (const GameSize& size : kGameSizes) {
    SCOPED_TRACE(size.what);
    messages.clear();
    doc.m_nCash = 12345;
    view.SetLogText(std::string(size.log, 'x'));
    view.OnSave();
    ExpectRefused(path, earlier, entries, QStringLiteral("No space left on device"));
  }
}

}  // namespace
}  // namespace vtrix_ui_test
