// The sounds: where their files are found, and that the screens play them through the switch.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "CopChase.h"
#include "CopChaseDlg.h"
#include "PlayerNameDlg.h"
#include "ScreenFixture.h"
#include "Sound.h"

namespace vtrix_ui_test {
namespace {

using vtrix::ui::GameSound;

TEST(SoundFiles, AreFoundBesideTheProgramWhateverTheCurrentFolder) {
  // A decoy in the current folder must not be taken for the program's own.
  QTemporaryDir elsewhere;
  ASSERT_TRUE(QDir(elsewhere.path()).mkpath(QStringLiteral("Sounds")));
  QFile decoy(elsewhere.filePath(QStringLiteral("Sounds/dump.wav")));
  ASSERT_TRUE(decoy.open(QIODevice::WriteOnly));
  decoy.close();
  const QString before = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));

  const QString beside = QDir(QCoreApplication::applicationDirPath())
                             .filePath(QStringLiteral("Sounds/dump.wav"));
  const QString found = vtrix::ui::FindSoundFile(vtrix::ui::SoundPath(GameSound::Dump));
  QDir::setCurrent(before);

  EXPECT_NE(QFileInfo(found).absoluteFilePath(), QFileInfo(decoy).absoluteFilePath());
  if (QFileInfo::exists(beside)) {
    EXPECT_EQ(found, beside);
  }
  EXPECT_TRUE(vtrix::ui::FindSoundFile(QStringLiteral("Sounds\\no-such.wav")).isEmpty());
  EXPECT_TRUE(vtrix::ui::FindSoundFile(QString()).isEmpty());
}

TEST(SoundFiles, EveryGameSoundNamesAFileThatShipsWithTheGame) {
  for (GameSound sound : {GameSound::Dump, GameSound::CopChase, GameSound::JailDoor,
                          GameSound::CashRegister, GameSound::Store, GameSound::Clap,
                          GameSound::Hospital}) {
    const QString path = vtrix::ui::SoundPath(sound);
    SCOPED_TRACE(path.toStdString());
    EXPECT_TRUE(path.startsWith(QStringLiteral("Sounds\\")));
    if (!QDir(QCoreApplication::applicationDirPath()).exists(QStringLiteral("Sounds"))) continue;
    EXPECT_FALSE(vtrix::ui::FindSoundFile(path).isEmpty());
  }
}

using Sounds = Screen;

TEST_F(Sounds, TheChaseAndTheNameDialogPlayTheirSoundsWhileSoundIsOn) {
  std::vector<QString> heard;
  vtrix::ui::SetSoundObserver([&](const QString& sound) { heard.push_back(sound); });
  {
    CCopChase chase(doc, 1);
    CCopChaseDlg dialog(chase, &view);
    CPlayerNameDlg name(&view);
    name.show();
  }
  EXPECT_EQ(heard, (std::vector<QString>{QStringLiteral("Sounds\\CopChase.wav"),
                                         QStringLiteral("Sounds\\Clap.wav")}));

  // Played for real (silent without an audio device), and the game goes on.
  PlaySoundFile(GameSound::Store);
  PlaySoundFile(GameSound::Store);

  heard.clear();
  frame.m_actSound->trigger();   // off
  {
    CCopChase chase(doc, 1);
    CCopChaseDlg dialog(chase, &view);
  }
  EXPECT_TRUE(heard.empty());
  vtrix::ui::SetSoundObserver(nullptr);
}

}  // namespace
}  // namespace vtrix_ui_test
