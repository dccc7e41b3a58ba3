// A save that fails part-way, as on a full disk, over the game's own earlier file: the earlier
// file stays whole, no half-written file is left beside it, and the player is told.
#include <QDir>
#include <QFile>

#include <csignal>
#include <string>

#include <sys/resource.h>

#include <gtest/gtest.h>

#include "ScreenFixture.h"

namespace vtrix_ui_test {
namespace {

// Files may grow to at most limit bytes while it lives: a write past it fails as on a full
// disk, for root as for anyone. The signal the kernel sends with the failure is ignored.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t limit) {
    getrlimit(RLIMIT_FSIZE, &m_saved);
    m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit lowered = m_saved;
    lowered.rlim_cur = limit;
    m_ok = setrlimit(RLIMIT_FSIZE, &lowered) == 0;
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &m_saved);
    std::signal(SIGXFSZ, m_oldHandler);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  bool Ok() const { return m_ok; }

 private:
  rlimit m_saved{};
  void (*m_oldHandler)(int) = nullptr;
  bool m_ok = false;
};

QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

using SaveFailure = Screen;

TEST_F(SaveFailure, ASaveCutShortKeepsTheEarlierFileWhole) {
  RawDraws draws;
  draws.QuietDay();
  StartGame(0);
  const QString path = m_dir.filePath(QStringLiteral("monday.vtx"));
  saveAnswer = path;
  view.OnSaveAs();
  ASSERT_TRUE(messages.empty());
  const QByteArray earlier = Contents(path);
  ASSERT_GT(earlier.size(), 276);
  const QStringList filesBefore = QDir(m_dir.path()).entryList(QDir::Files);

  // A day later, with a long log: the new file would be far larger than the disk allows.
  doc.m_nCash = 12345;
  view.SetLogText(std::string(40000, 'x'));
  {
    FileSizeLimit full(4096);
    ASSERT_TRUE(full.Ok());
    view.OnSave();   // to the same file, without asking
  }

  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Cannot save the game to")))
      << messages[0];
  EXPECT_TRUE(messages[0].contains(QDir::toNativeSeparators(path))) << messages[0];
  EXPECT_EQ(Contents(path), earlier);
  EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), filesBefore)
      << "no partial file is left behind";
  EXPECT_EQ(view.m_strPathName, path);

  // Room again: the same Save goes through.
  messages.clear();
  view.OnSave();
  EXPECT_TRUE(messages.empty());
  EXPECT_GT(Contents(path).size(), 40000);
}

}  // namespace
}  // namespace vtrix_ui_test
