// Saving and opening games through the screens' file commands.
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>

#include <sstream>

#include "Archive.h"

#include "ScreenFixture.h"

namespace vtrix_ui_test {
namespace {

using GameFiles = Screen;

// Everything a saved game carries, as the screen and the document show it.
struct SavedView {
  QStringList figures;
  std::string log;
  QString logControl;
  std::array<int, kNumDrugs> prices;
  int day;
  bool operator==(const SavedView&) const = default;
};

TEST_F(GameFiles, SaveAndOpenGiveBackTheSameGame) {
  RawDraws draws;
  draws.QuietDay();
  StartGame(0);
  draws.QuietDay();
  JetTo(5);
  doc.m_nCash = 777;
  doc.m_nBank = 50;
  doc.StoreNetWorth();
  view.AppendLog("Something happened\r\non the way\r\n");
  view.RefreshScreen();

  auto snapshot = [this] {
    QStringList figures;
    for (const char* name : {"dayValue", "districtValue", "cashValue", "bankValue", "debtValue",
                             "totalValue", "healthValue", "gunsValue"}) {
      figures << Text(name);
    }
    return SavedView{figures, view.LogText(),
                 Child<QPlainTextEdit>(view, "logEdit")->toPlainText(), doc.m_nDrugPrice,
                 doc.m_nDay};
  };
  const SavedView saved = snapshot();

  const QString path = m_dir.filePath(QStringLiteral("game.vtx"));
  saveAnswer = path;
  view.OnSave();   // a game started here has no file yet: Save asks for one
  EXPECT_EQ(saveAsks, 1);
  ASSERT_TRUE(QFile::exists(path));

  // Play on, then open the saved game again.
  draws.QuietDay();
  JetTo(2);
  ASSERT_NE(snapshot(), saved);
  openAnswer = path;
  keepAnswers = {vtrix::ui::KeepGameChoice::Discard};   // the day played since is given up
  view.OnOpen();
  EXPECT_EQ(openAsks, 1);
  EXPECT_EQ(snapshot(), saved);
  EXPECT_EQ(view.m_strPathName, path);

  // Now Save writes to that file without asking.
  view.OnSave();
  EXPECT_EQ(saveAsks, 1);
  EXPECT_TRUE(messages.empty());
}

// A game on the given day, written by the engine alone (no screens: an empty log).
QString WriteGame(const QString& path, int day, int location) {
  CVTrixDoc game;
  {
    RawDraws draws;
    draws.QuietDay();
    game.m_nLocation = location;
    game.NewGame();
  }
  game.m_nDay = day;
  std::ostringstream out;
  CArchive archive(out);
  EXPECT_TRUE(game.SerializeGame(archive));
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  const std::string bytes = out.str();
  file.write(bytes.data(), static_cast<qint64>(bytes.size()));
  return path;
}

// A file whose name is as long as the folder allows opens, and saves again.
TEST_F(GameFiles, AGameNamedAsLongAsTheFolderAllowsSavesAgain) {
  const QString path = m_dir.filePath(QString(251, QLatin1Char('n')) + QStringLiteral(".vtx"));
  openAnswer = WriteGame(path, 12, 1);
  view.OnOpen();
  ASSERT_EQ(view.m_strPathName, path);
  RawDraws draws;
  draws.QuietDay();
  JetTo(3);
  EXPECT_TRUE(view.OnSave());
  EXPECT_TRUE(messages.empty()) << QStringList(messages.begin(), messages.end()).join('|');
  EXPECT_EQ(saveAsks, 0);
  EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
  EXPECT_FALSE(view.GameAtStake());
}

TEST_F(GameFiles, OpeningFromTheOpeningPictureShowsTheGame) {
  ASSERT_TRUE(view.InOpeningMode());
  openAnswer = WriteGame(m_dir.filePath(QStringLiteral("g.vtx")), 12, 1);
  view.OnOpen();
  EXPECT_FALSE(view.InOpeningMode());
  EXPECT_EQ(view.Splash(), nullptr);
  EXPECT_EQ(Text("dayValue"), "12/30");
  EXPECT_EQ(Text("districtValue"), "Ghetto");
  EXPECT_TRUE(Enabled("gunsButton"));
  EXPECT_FALSE(Enabled("financesButton"));
  EXPECT_TRUE(Shown("jetButton"));
  EXPECT_TRUE(messages.empty());
}

// The file choosers open where the player's games are: the folder of the game's own file, else
// the last folder a game was opened from or saved to (at the next start too), else the home
// folder; never the folder the program happened to be started from.
TEST_F(GameFiles, ChoosersOpenWhereThePlayersGamesAre) {
  const QString started = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(m_dir.path()));
  const QString games = m_dir.filePath(QStringLiteral("games"));
  const QString other = m_dir.filePath(QStringLiteral("other"));
  ASSERT_TRUE(QDir().mkpath(games));
  ASSERT_TRUE(QDir().mkpath(other));

  view.OnOpen();   // cancelled
  EXPECT_EQ(openDir, QDir::homePath()) << "nothing opened or saved yet";

  openAnswer = WriteGame(QDir(games).filePath(QStringLiteral("monday.vtx")), 3, 0);
  view.OnOpen();
  ASSERT_EQ(view.m_strPathName, openAnswer);
  view.OnSaveAs();   // cancelled
  EXPECT_EQ(saveDir, games) << "the game's own folder";

  saveAnswer = QDir(other).filePath(QStringLiteral("tuesday.vtx"));
  view.OnSaveAs();
  openAnswer.clear();
  view.OnOpen();
  EXPECT_EQ(openDir, other) << "the folder of the file it was saved to";

  RawDraws draws;
  draws.QuietDay();
  keepAnswers = {vtrix::ui::KeepGameChoice::Discard};
  StartGame(0);
  saveAnswer.clear();
  view.OnSave();   // a new game has no file: Save asks, where the last game went
  EXPECT_EQ(saveDir, other);

  frame.StoreGeometry();   // as the program does as it ends
  {
    CVTrixView nextStart(&doc);   // the next start, over the same settings
    openAnswer.clear();
    nextStart.OnOpen();
    EXPECT_EQ(openDir, other);
  }
  doc.SetHost(&view);
  // A folder that is gone no longer counts.
  ASSERT_TRUE(QFile::remove(QDir(other).filePath(QStringLiteral("tuesday.vtx"))));
  ASSERT_TRUE(QDir().rmdir(other));
  view.OnSave();
  EXPECT_EQ(saveDir, QDir::homePath());
  QDir::setCurrent(started);
}

TEST_F(GameFiles, TheDayOfAnOpenedGameDecidesJetOrEndGame) {
  struct Case {
    int day;
    bool endGame;
    bool warned;
  };
  // The last day offers End Game, and so does a day past the end (after jail), as it does in
  // play; the day before warns.
  const Case cases[] = {{30, true, false}, {29, false, true}, {31, true, false}, {10, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.day);
    messages.clear();
    openAnswer = WriteGame(m_dir.filePath(QStringLiteral("day%1.vtx").arg(c.day)), c.day, 0);
    view.OnOpen();
    EXPECT_EQ(Text("dayValue"), QStringLiteral("%1/30").arg(c.day));
    EXPECT_EQ(Shown("endGameButton"), c.endGame);
    EXPECT_EQ(Shown("jetButton"), !c.endGame);
    EXPECT_EQ(messages, c.warned ? std::vector<QString>{"You have only one day left!"}
                                 : std::vector<QString>{});
  }
}

TEST_F(GameFiles, AFileThatCannotBeReadLeavesTheGameAsItWas) {
  RawDraws draws;
  draws.QuietDay();
  StartGame(3);
  doc.m_nCash = 4321;
  view.RefreshScreen();

  struct Case {
    const char* name;
    QByteArray bytes;   // empty: the file does not exist
  };
  const Case cases[] = {{"missing.vtx", {}}, {"short.vtx", QByteArray("\x00\x00", 2)},
                        {"cut.vtx", QByteArray("\x00\x00\x80\x3f\x01\x00", 6)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    messages.clear();
    const QString path = m_dir.filePath(QString::fromLatin1(c.name));
    if (!c.bytes.isEmpty()) {
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(c.bytes);
      // A file that could be read asks about the game in progress first.
      keepAnswers = {vtrix::ui::KeepGameChoice::Discard};
    }
    openAnswer = path;
    view.OnOpen();
    ASSERT_EQ(messages.size(), 1u);
    if (c.bytes.isEmpty()) {
      EXPECT_TRUE(messages[0].contains(QString::fromLatin1(c.name))) << messages[0];
    }
    EXPECT_EQ(doc.m_nCash, 4321);
    EXPECT_EQ(doc.m_nLocation, 3);
    EXPECT_EQ(Text("cashValue"), "$4321");
    EXPECT_EQ(view.m_strPathName, "Vantorix") << "the game still has no file";
  }
}

TEST_F(GameFiles, AnotherVersionTurnsIntoANewGameThatIsShown) {
  const QString path = m_dir.filePath(QStringLiteral("v2.vtx"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QByteArray("\x00\x00\x00\x40", 4));
  file.close();

  RawDraws draws;
  draws.QuietDay();
  openAnswer = path;
  view.OnOpen();
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages[0], "Incorrect version or bad file.  Starting a new game....");
  EXPECT_FALSE(view.InOpeningMode());
  EXPECT_EQ(Text("dayValue"), "1/30");
  EXPECT_EQ(Text("districtValue"), "Bronx");
}

TEST_F(GameFiles, AFailedSaveSaysWhyAndKeepsTheEarlierFile) {
  RawDraws draws;
  draws.QuietDay();
  StartGame(0);
  const QString path = m_dir.filePath(QStringLiteral("kept.vtx"));
  saveAnswer = path;
  view.OnSaveAs();
  QFile saved(path);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  const QByteArray before = saved.readAll();
  saved.close();

  // A folder that does not exist cannot take the file.
  const QString nowhere = m_dir.filePath(QStringLiteral("no/such/folder/game.vtx"));
  saveAnswer = nowhere;
  doc.m_nCash = 1;
  view.OnSaveAs();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].contains(QStringLiteral("game.vtx"))) << messages[0].toStdString();
  EXPECT_EQ(view.m_strPathName, path) << "Save goes on writing to the file that worked";
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_EQ(saved.readAll(), before);
}

TEST_F(GameFiles, CancellingAChooserChangesNothing) {
  RawDraws draws;
  draws.QuietDay();
  StartGame(0);
  view.OnSave();    // the chooser answers an empty name: cancelled
  view.OnOpen();
  EXPECT_EQ(saveAsks, 1);
  EXPECT_EQ(openAsks, 1);
  EXPECT_EQ(view.m_strPathName, "Vantorix");
  EXPECT_TRUE(messages.empty());
}

}  // namespace
}  // namespace vtrix_ui_test
