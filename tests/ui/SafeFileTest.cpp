// Replacing and reading the player's files: whatever stands at the path, a full disk, a file-size
// limit. Every special file is made by the test itself.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <functional>
#include <string>

#include <dirent.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "FileBytes.h"
#include "FullDisk.h"
#include "SafeFile.h"

namespace {

using vtrix_ui_test::Contents;
using vtrix_ui_test::WriteFile;

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

struct stat LStat(const QString& path) {
  struct stat st {};
  EXPECT_EQ(lstat(Native(path).constData(), &st), 0) << path.toStdString();
  return st;
}

class SafeFile : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
  QString Path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }
  // Everything in the folder, hidden files included: a left-over temporary file shows here.
  QStringList Entries() const {
    return QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                        QDir::NoDotAndDotDot, QDir::Name);
  }
  QTemporaryDir m_dir;
};

// What stood at the path before the first write of a game, and whether the victim a link points
// at must survive it.
struct Occupant {
  const char* what;
  std::function<void(const QString& path, const QString& victim)> make;
};

TEST_F(SafeFile, ReplacesWhateverStoodThereWithoutWritingThroughIt) {
  const Occupant occupants[] = {
      {"nothing", [](const QString&, const QString&) {}},
      {"a regular file", [](const QString& path, const QString&) { WriteFile(path, "old"); }},
      {"a symlink to the victim",
       [](const QString& path, const QString& victim) {
         ASSERT_EQ(symlink(Native(victim).constData(), Native(path).constData()), 0);
       }},
      {"a dangling symlink",
       [](const QString& path, const QString& victim) {
         const QString elsewhere = victim + QStringLiteral(".created");
         ASSERT_EQ(symlink(Native(elsewhere).constData(), Native(path).constData()), 0);
       }},
      {"a FIFO",
       [](const QString& path, const QString&) {
         ASSERT_EQ(mkfifo(Native(path).constData(), 0600), 0);
       }},
      {"a symlink to /dev/zero",
       [](const QString& path, const QString&) {
         ASSERT_EQ(symlink("/dev/zero", Native(path).constData()), 0);
       }},
  };
  const QByteArray data = "the new game\n";
  for (const Occupant& occupant : occupants) {
    SCOPED_TRACE(occupant.what);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("game.vtx"));
    const QString victim = dir.filePath(QStringLiteral("victim"));
    WriteFile(victim, "the player's own file");
    occupant.make(path, victim);

    QString error;
    ASSERT_TRUE(vtrix::ReplaceFile(path, data, &error)) << error.toStdString();
    EXPECT_TRUE(S_ISREG(LStat(path).st_mode)) << "the entry itself is now a regular file";
    EXPECT_EQ(Contents(path), data);
    EXPECT_EQ(Contents(victim), QByteArray("the player's own file"));
    EXPECT_FALSE(QFileInfo::exists(victim + QStringLiteral(".created")));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                         QDir::NoDotAndDotDot, QDir::Name),
              (QStringList{QStringLiteral("game.vtx"), QStringLiteral("victim")}));
  }
}

TEST_F(SafeFile, KeepsTheEarlierPermissionsOrTheUmasksOrTheForcedOnes) {
  const QString kept = Path("kept");
  WriteFile(kept, "old");
  ASSERT_EQ(chmod(Native(kept).constData(), 0640), 0);
  ASSERT_TRUE(vtrix::ReplaceFile(kept, "new"));
  EXPECT_EQ(LStat(kept).st_mode & 07777, 0640u);

  const mode_t mask = umask(027);
  const QString fresh = Path("fresh");
  const bool written = vtrix::ReplaceFile(fresh, "new");
  umask(mask);
  ASSERT_TRUE(written);
  EXPECT_EQ(LStat(fresh).st_mode & 07777, 0640u) << "0666 less the umask 027";

  const QString forced = Path("forced");
  WriteFile(forced, "old");
  ASSERT_EQ(chmod(Native(forced).constData(), 0644), 0);
  ASSERT_TRUE(vtrix::ReplaceFile(forced, "secret", nullptr, 0600));
  EXPECT_EQ(LStat(forced).st_mode & 07777, 0600u);
}

// A write that cannot land, small or large, leaves the earlier file exactly as it was and says
// why in the system's words.
TEST_F(SafeFile, AFileSizeLimitLeavesTheEarlierFileWhole) {
  const QString path = Path("game.vtx");
  const QByteArray earlier(300, 'e');
  for (const qsizetype size : {qsizetype{301}, qsizetype{5000}, qsizetype{3} << 20}) {
    SCOPED_TRACE(size);
    WriteFile(path, earlier);
    const vtrix_test::ChildOutcome outcome =
        vtrix_test::RunUnderFileSizeLimit(300, [&]() -> std::string {
          // As a program that never heard of the signal: its default ends the process.
          signal(SIGXFSZ, SIG_DFL);
          QString error;
          if (vtrix::ReplaceFile(path, QByteArray(size, 'n'), &error)) return "written";
          return error.toStdString();
        });
    ASSERT_TRUE(outcome.exited) << "killed by signal " << outcome.status;
    EXPECT_EQ(outcome.output, "File too large");
    EXPECT_EQ(Contents(path), earlier);
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("game.vtx")});
  }
}

TEST_F(SafeFile, AFullDiskLeavesTheEarlierFileWhole) {
  vtrix_test::SmallTmpfs disk(64);
  if (!disk.Ok()) GTEST_SKIP() << disk.Reason().toStdString();
  const QString path = disk.FilePath(QStringLiteral("game.vtx"));
  const QByteArray earlier(308, 'e');
  ASSERT_TRUE(vtrix::ReplaceFile(path, earlier));
  ASSERT_TRUE(disk.Fill());
  for (const qsizetype size : {qsizetype{10}, qsizetype{308}, qsizetype{200000}}) {
    SCOPED_TRACE(size);
    QString error;
    EXPECT_FALSE(vtrix::ReplaceFile(path, QByteArray(size, 'n'), &error));
    EXPECT_EQ(error, QStringLiteral("No space left on device"));
    EXPECT_EQ(Contents(path), earlier);
    EXPECT_EQ(QDir(disk.Path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
              (QStringList{QStringLiteral(".filler"), QStringLiteral("game.vtx")}));
  }
}

TEST_F(SafeFile, AFolderThatCannotBeWrittenIsAFailureWithAReason) {
  QString error;
  EXPECT_FALSE(vtrix::ReplaceFile(Path("no-such-folder/game.vtx"), "x", &error));
  EXPECT_EQ(error, QStringLiteral("No such file or directory"));
}

// Any name the file system takes can be saved, up to its longest (255 bytes): the temporary
// file beside it is named within the limit too, whole characters and all.
TEST_F(SafeFile, ANameUpToTheLongestTheFolderTakesIsReplaced) {
  const struct {
    const char* what;
    QByteArray unit;
  } alphabets[] = {{"one byte a letter", "a"}, {"two bytes a letter", "\xc3\xa9"},
                   {"bytes that are not UTF-8", "\xff"}};
  for (const auto& alphabet : alphabets) {
    for (const int length : {200, 236, 237, 245, 254, 255}) {
      SCOPED_TRACE(std::string(alphabet.what) + ", " + std::to_string(length) + " bytes");
      QByteArray name;
      while (name.size() + alphabet.unit.size() <= length) name += alphabet.unit;
      name = name.left(length - 4) + ".vtx";
      while (name.size() < length) name.prepend('x');
      ASSERT_EQ(name.size(), length);
      const QString path = m_dir.path() + QLatin1Char('/') + vtrix::DecodeFileName(name);
      QString error;
      for (const QByteArray& content : {QByteArray("first"), QByteArray("second")}) {
        ASSERT_TRUE(vtrix::ReplaceFile(path, content, &error)) << error.toStdString();
        QByteArray read;
        ASSERT_TRUE(vtrix::ReadRegularFile(path, 100, &read, &error)) << error.toStdString();
        EXPECT_EQ(read, content);
      }
      // Counted by their bytes: QDir leaves out names that are not UTF-8.
      int entries = 0;
      if (DIR* dir = ::opendir(Native(m_dir.path()).constData())) {
        while (const dirent* entry = ::readdir(dir))
          entries += std::string(entry->d_name) != "." && std::string(entry->d_name) != "..";
        ::closedir(dir);
      }
      EXPECT_EQ(entries, 1) << "a temporary file was left";
      ASSERT_EQ(::unlink((Native(m_dir.path()) + '/' + name).constData()), 0);
    }
  }
}

TEST_F(SafeFile, ReadsOnlyOrdinaryFilesWithinTheBound) {
  const QString victim = Path("victim");
  WriteFile(victim, "0123456789");
  const QString fifo = Path("fifo");
  ASSERT_EQ(mkfifo(Native(fifo).constData(), 0600), 0);
  const QString toZero = Path("zero");
  ASSERT_EQ(symlink("/dev/zero", Native(toZero).constData()), 0);
  const QString toVictim = Path("link");
  ASSERT_EQ(symlink(Native(victim).constData(), Native(toVictim).constData()), 0);
  const QString sparse = Path("sparse");
  WriteFile(sparse, "");
  ASSERT_EQ(truncate(Native(sparse).constData(), off_t{4} << 30), 0);  // 4 GB, no blocks

  struct Case {
    QString path;
    qint64 max;
    bool ok;
    QString error;   // a part of the message
  } const cases[] = {
      {victim, 10, true, {}},
      {toVictim, 100, true, {}},
      {victim, 9, false, QStringLiteral("too large (10 bytes; at most 9")},
      {sparse, 1 << 20, false, QStringLiteral("too large (4294967296 bytes")},
      {fifo, 1 << 20, false, QStringLiteral("not an ordinary file")},
      {toZero, 1 << 20, false, QStringLiteral("not an ordinary file")},
      {m_dir.path(), 1 << 20, false, QStringLiteral("a folder")},
      {Path("missing"), 1 << 20, false, QStringLiteral("No such file or directory")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    QByteArray data = "stale";
    QString error;
    EXPECT_EQ(vtrix::ReadRegularFile(c.path, c.max, &data, &error), c.ok) << error.toStdString();
    if (c.ok) {
      EXPECT_EQ(data, QByteArray("0123456789"));
    } else {
      EXPECT_TRUE(data.isEmpty());
      EXPECT_TRUE(error.contains(c.error)) << error.toStdString();
    }
  }
  EXPECT_EQ(Contents(victim), QByteArray("0123456789"));
}

// Any bytes the system may use as a name come back as the same bytes; valid UTF-8 reads as
// plain UTF-8, so names the player can type are unchanged.
TEST(FileNames, EveryNameSurvivesTheRoundTrip) {
  const QByteArray names[] = {
      "plain.vtx",
      "d\xc3\xa4nisch.vtx",                 // valid UTF-8
      "g\xe9m.vtx",                           // Latin-1
      "\xff\xfe\x80\xbf",                     // no UTF-8 at all
      "\xc3",                                 // cut short
      "\xe0\x80\xaf",                         // overlong
      "\xed\xa0\x80",                         // an encoded surrogate
      "\xf0\x9f\x98\x80\xf5",                 // an emoji, then a byte past U+10FFFF
      "\xf0\x9f\x98\x80\xed\xb2\x80",         // an emoji, then an encoded U+DC80
  };
  for (const QByteArray& name : names) {
    SCOPED_TRACE(name.toHex().toStdString());
    const QString decoded = vtrix::DecodeFileName(name);
    EXPECT_EQ(vtrix::EncodeFileName(decoded), name);
    if (name.isValidUtf8()) {
      EXPECT_EQ(decoded, QString::fromUtf8(name));
    }
  }
  EXPECT_EQ(vtrix::DecodeFileName("g\xe9m.vtx"),
            QStringLiteral("g") + QChar(char16_t(0xDCE9)) + QStringLiteral("m.vtx"));
}

}  // namespace
