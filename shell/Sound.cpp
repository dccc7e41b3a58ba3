#include "Sound.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

#include "VTrixApp.h"

#ifndef VTRIX_SOUNDS_INSTALL_DIR
#define VTRIX_SOUNDS_INSTALL_DIR ""
#endif

namespace vtrix::ui {

namespace {

std::function<void(const QString&)>& Observer() {
  static std::function<void(const QString&)> observer;
  return observer;
}

}  // namespace

QString SoundPath(GameSound sound) {
  switch (sound) {
    case GameSound::Dump: return QStringLiteral("Sounds\\dump.wav");
    case GameSound::CopChase: return QStringLiteral("Sounds\\CopChase.wav");
    case GameSound::JailDoor: return QStringLiteral("Sounds\\jaildoor.wav");
    case GameSound::CashRegister: return QStringLiteral("Sounds\\CashReg.wav");
    case GameSound::Store: return QStringLiteral("Sounds\\Store.wav");
    case GameSound::Clap: return QStringLiteral("Sounds\\Clap.wav");
    case GameSound::Hospital: return QStringLiteral("Sounds\\Hospital.wav");
  }
  return {};
}

QString FindSoundFile(const QString& relativePath) {
  // "Sounds\\dump.wav": the folder part names the place beside the program; the installed
  // folder is already the Sounds folder, so only the file name is looked up there.
  const QString native = QString(relativePath).replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (native.isEmpty()) return {};
  const QString besideProgram = QDir(QCoreApplication::applicationDirPath()).filePath(native);
  if (QFileInfo(besideProgram).isFile()) return besideProgram;
  const QString installed = QString::fromUtf8(VTRIX_SOUNDS_INSTALL_DIR);
  if (!installed.isEmpty()) {
    const QString inData = QDir(installed).filePath(QFileInfo(native).fileName());
    if (QFileInfo(inData).isFile()) return inData;
  }
  return {};
}

SoundPlayer::SoundPlayer() = default;

SoundPlayer::~SoundPlayer() { qDeleteAll(m_effects); }

void SoundPlayer::Play(const QString& relativePath) {
  const QString file = FindSoundFile(relativePath);
  if (file.isEmpty()) return;
  QSoundEffect*& effect = m_effects[file];
  if (!effect) {
    effect = new QSoundEffect();
    effect->setSource(QUrl::fromLocalFile(file));
  }
  // A sound still loading starts as soon as it is ready; one that cannot load stays silent.
  effect->stop();
  effect->play();
}

void SetSoundObserver(std::function<void(const QString&)> observer) {
  Observer() = std::move(observer);
}

}  // namespace vtrix::ui

void PlaySoundFile(const QString& relativePath) {
  CVTrixApp* app = CVTrixApp::Instance();
  if (!app || !app->m_bPlaySound) return;
  if (vtrix::ui::Observer()) vtrix::ui::Observer()(relativePath);
  app->Sounds().Play(relativePath);
}

void PlaySoundFile(vtrix::ui::GameSound sound) { PlaySoundFile(vtrix::ui::SoundPath(sound)); }
