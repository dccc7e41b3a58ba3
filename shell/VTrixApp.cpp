#include "VTrixApp.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QLoggingCategory>
#include <QTextStream>
#include <QTimer>

#include <csignal>
#include <ctime>

#include <unistd.h>

#include "FileTypeRegistration.h"
#include "Language.h"
#include "MainFrame.h"
#include "Modal.h"
#include "Pictures.h"
#include "ProcessEnd.h"
#include "RandomRange.h"
#include "SafeFile.h"
#include "SettingsProfile.h"
#include "SettingsStored.h"
#include "SignalWatch.h"
#include "SingleInstance.h"
#include "UserFolders.h"
#include "VTrixDoc.h"
#include "VTrixView.h"

#ifndef VTRIX_VERSION
#define VTRIX_VERSION "1.0.0"
#endif

namespace {
// What the program did at start-up, for bug reports and the install check:
// QT_LOGGING_RULES="vantorix.startup.info=true".
Q_LOGGING_CATEGORY(lcStartup, "vantorix.startup", QtWarningMsg)
}  // namespace

CVTrixApp::CVTrixApp(Profile& profile, QObject* parent) : QObject(parent), m_profile(profile) {
  if (auto* settings = dynamic_cast<SettingsProfile*>(&m_profile))
    vtrix::ui::WaitWithTheWindowsAlive(*settings);
  vtrix::ui::RegisterPictures();
  LoadSoundSetting();
  m_pDoc = std::make_unique<CVTrixDoc>(&m_profile);
  m_pFrame = std::make_unique<CMainFrame>(*this, *m_pDoc);
  m_pFrame->ShowSoundState(m_bPlaySound);
}

CVTrixApp::~CVTrixApp() {
  // The screens go first: they detach themselves from the document.
  m_pFrame.reset();
  m_pDoc.reset();
}

CVTrixView& CVTrixApp::View() { return m_pFrame->View(); }

void CVTrixApp::LoadSoundSetting() {
  m_bPlaySound = m_profile.ReadInt("Preferences", "PlaySound", 1) != 0 ? 1 : 0;
}

void CVTrixApp::PlaySoundFile(const QString& relativePath) {
  if (m_bPlaySound) m_sounds.Play(relativePath);
}

void CVTrixApp::PlaySoundFile(vtrix::ui::GameSound sound) {
  PlaySoundFile(vtrix::ui::SoundPath(sound));
}

void CVTrixApp::OpenFromSecondStart(const QString& file, bool raise) {
  if (!m_pFrame) return;
  CMainFrame& frame = *m_pFrame;
  if (raise) {
    frame.setWindowState(frame.windowState() & ~Qt::WindowMinimized);
    frame.show();
    frame.raise();
    frame.activateWindow();
  }
  if (file.isEmpty()) return;
  if (QApplication::activeModalWidget() != nullptr) {
    QTimer::singleShot(200, this, [this, file] { OpenFromSecondStart(file, false); });
    return;
  }
  frame.View().OpenGameFile(file);
}

QString CVTrixApp::RecoveryFile() const {
  const auto* settings = dynamic_cast<const SettingsProfile*>(&m_profile);
  if (!settings) return {};
  QString path = settings->FileName();
  const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
  const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
  if (dot > slash + 1) path.truncate(dot);
  return path + QStringLiteral("-recovered.vtx");
}

void CVTrixApp::KeepEverythingForNextStart() {
  const QString recovery = RecoveryFile();
  QString why;
  // On a first start nothing may have made the settings' folder yet.
  if (!recovery.isEmpty()) vtrix::MakeFolders(recovery.left(recovery.lastIndexOf(QLatin1Char('/'))));
  if (m_pFrame && !recovery.isEmpty() && !View().KeepGameAt(recovery, &why)) {
    QTextStream(stderr) << "vantorix: "
                        << tr("the game in progress could not be kept in \"%1\": %2")
                               .arg(QString::fromLocal8Bit(vtrix::EncodeFileName(recovery)), why)
                        << '\n';
  }
  if (m_pFrame) m_pFrame->StoreGeometry();
  if (auto* settings = dynamic_cast<SettingsProfile*>(&m_profile); settings && !settings->ReadOnly())
    settings->Sync();
}

void CVTrixApp::OfferRecoveredGame() {
  const QString recovery = RecoveryFile();
  if (!m_pFrame || recovery.isEmpty() || !vtrix::IsRegularFile(recovery)) return;
  const bool carryOn = vtrix::ui::AskYesNo(
      m_pFrame.get(), tr("Vantorix was ended while a game was in progress, and kept "
                           "that game.\nCarry on with it? (No gives it up.)"));
  if (carryOn && !View().OpenRecoveredGame(recovery)) return;   // told why; asked again next time
  ::unlink(vtrix::EncodeFileName(recovery).constData());
}

void CVTrixApp::OnSoundToggle() {
  m_bPlaySound = m_bPlaySound ? 0 : 1;
  m_profile.WriteInt("Preferences", "PlaySound", m_bPlaySound);
  if (m_pFrame) m_pFrame->ShowSoundState(m_bPlaySound);
  vtrix::ui::ConfirmSettingsStored(&m_profile, m_pFrame.get(),
                                   tr("The sound switch holds only until you quit."));
}

void NameApplication() {
  QCoreApplication::setOrganizationName(QStringLiteral("Norvessa"));
  QCoreApplication::setApplicationName(QStringLiteral("Vantorix"));
  QCoreApplication::setApplicationVersion(QStringLiteral(VTRIX_VERSION));
  // No display name: Qt would append it to every window's caption ("Dropping Hashish —
  // Vantorix"), and the captions are the game's own texts. The main window is titled
  // "Vantorix" by itself.
  QGuiApplication::setDesktopFileName(QStringLiteral("org.norvessa.Vantorix"));
}

namespace vtrix::ui {

std::unique_ptr<SignalWatch> EndOnSignals(std::function<CVTrixApp*()> game,
                                          std::function<void()> beforeEnd) {
  return std::make_unique<SignalWatch>(
      std::initializer_list<int>{SIGTERM, SIGHUP},
      [game = std::move(game), beforeEnd = std::move(beforeEnd)](int) {
        if (CVTrixApp* running = game ? game() : nullptr) running->KeepEverythingForNextStart();
        if (beforeEnd) beforeEnd();
        // Now, not through the event loop: a dialog open at this moment would otherwise return
        // to the code that opened it, which would carry on with the game.
        EndProcess(0);
      });
}

}  // namespace vtrix::ui

namespace {

// The help in the player's language, as the screens are (the class's texts: "CVTrixApp").
struct CommandLine {
  QCommandLineParser parser;
  QCommandLineOption seed{
      QStringLiteral("seed"),
      //: <n> is the option's value as the help shows it ("--seed <n>"): keep it as it is.
      QCoreApplication::translate("CVTrixApp", "Start the random numbers from <n>, for a game "
                                               "that can be played again exactly."),
      QStringLiteral("n")};

  CommandLine() {
    parser.setApplicationDescription(QCoreApplication::translate(
        "CVTrixApp", "Vantorix, a turn-based street-trading game."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption(seed);
    parser.addPositionalArgument(
        //: The name of the help's argument, in its list of arguments.
        QCoreApplication::translate("CVTrixApp", "game"),
        QCoreApplication::translate("CVTrixApp", "A saved game (.vtx) to open."),
        //: The argument on the help's usage line: the same word as "game", in brackets.
        QCoreApplication::translate("CVTrixApp", "[game]"));
  }
};

// --help and --version answer on the terminal without a display.
bool AsksOnlyForText(int argc, char* argv[]) {
  for (int i = 1; i < argc; ++i) {
    const QByteArray arg(argv[i]);
    if (arg == "--") break;
    if (arg == "-h" || arg == "-?" || arg == "--help" || arg == "--help-all" || arg == "-v" ||
        arg == "--version") {
      return true;
    }
  }
  return false;
}

}  // namespace

int RunVantorix(int argc, char* argv[], vtrix::ui::StartHooks* hooks) {
  NameApplication();
  if (AsksOnlyForText(argc, argv)) {
    QCoreApplication terminal(argc, argv);
    // The help in the player's language, Qt's own lines ("Usage:", "Options:") included.
    vtrix::ui::InstallLanguage();
    CommandLine commandLine;
    commandLine.parser.process(terminal);   // prints and ends the program
    return 0;
  }

  QApplication application(argc, argv);
  // The player's language before the first text is made, the engine's included.
  const vtrix::ui::LanguageSetup language = vtrix::ui::InstallLanguage();
  qCInfo(lcStartup).noquote() << "language:"
                              << (language.language.isEmpty() ? QStringLiteral("English")
                                                              : language.language);
  // Ended from outside (a logout, `kill`): the game at stake is kept for the next start.
  CVTrixApp* running = nullptr;
  std::unique_ptr<vtrix::ui::SingleInstance> single;
  const auto signalWatch = vtrix::ui::EndOnSignals([&running] { return running; },
                                                   [&single] { single.reset(); });
  CommandLine commandLine;
  QCommandLineParser& parser = commandLine.parser;
  if (hooks) hooks->AddOptions(parser);
  parser.process(application);

  unsigned int seed = static_cast<unsigned int>(std::time(nullptr));
  if (parser.isSet(commandLine.seed)) {
    bool ok = false;
    seed = parser.value(commandLine.seed).toUInt(&ok);
    if (!ok) {
      QTextStream(stderr) << "vantorix: "
                          << QCoreApplication::translate(
                                 "CVTrixApp",
                                 "--seed needs a whole number from 0 to 4294967295, not \"%1\"")
                                 .arg(parser.value(commandLine.seed))
                          << '\n';
      return 2;
    }
  }
  SeedRandom(seed);

  // One game per user: a second start gives its file to the first and ends.
  QStringList games = parser.positionalArguments();
  // A name whose bytes are not UTF-8 (as a file manager may pass) is taken from the bytes.
  for (QString& name : games) name = vtrix::FileNameArgument(name, argc, argv);
  if (!hooks || !hooks->RunsAlone(parser)) {
    bool handedOver = false;
    single = vtrix::ui::SingleInstance::HandOverOrListen(
        vtrix::ui::SingleInstance::SocketPath(), games.isEmpty() ? QString() : games.front(),
        &handedOver);
    if (handedOver) {
      qCInfo(lcStartup).noquote() << "handed over to the running game:"
                                  << (games.isEmpty() ? QStringLiteral("(no file)") : games.front());
      return 0;
    }
    if (single->Listening()) {
      qCInfo(lcStartup).noquote() << "listening for later starts";
    } else {
      QTextStream(stderr) << "vantorix: "
                          << QCoreApplication::translate(
                                 "CVTrixApp",
                                 "no running game can be reached, and later starts cannot reach "
                                 "this one: %1 This game runs in a window of its own.")
                                 .arg(single->Why())
                          << '\n';
    }
  }

  // Saved games open with this program, as it was started, from the desktop's file manager;
  // an installed game leaves that to its package.
  const vtrix::FileTypeRegistration registration = vtrix::RegisterFileTypes(
      vtrix::ProgramFile(), vtrix::UserDataHome(), true, vtrix::SystemDataFolders());
  if (!registration.problem.isEmpty()) {
    QTextStream(stderr) << "vantorix: "
                        << QCoreApplication::translate(
                               "CVTrixApp",
                               "saved games cannot be set to open with this program from the "
                               "file manager: %1")
                               .arg(registration.problem)
                        << '\n';
  }
  qCInfo(lcStartup).noquote() << "desktop entry:"
                              << (registration.leftToSystem ? "left to the system's"
                                  : registration.desktopWritten ? "the user's"
                                                                : "none written");

  // From here on the program shows its window: its pictures are decoded meanwhile.
  const vtrix::ui::PicturePreload pictures(application.devicePixelRatio());
  SettingsProfile profile;
  CVTrixApp game(profile);
  CMainFrame& frame = game.MainFrame();
  QObject::connect(&frame.View(), &CVTrixView::exitRequested, &application,
                   [](int code) { QCoreApplication::exit(code); });
  running = &game;
  frame.show();
  frame.ShowSoundState(game.m_bPlaySound);
  if (hooks) {
    if (const int code = hooks->Started(parser, game); code >= 0) return code;
  }
  game.OfferRecoveredGame();
  if (single) {
    QObject::connect(single.get(), &vtrix::ui::SingleInstance::openRequested, &frame,
                     [&game](const QString& file) {
                       qCInfo(lcStartup).noquote()
                           << "asked by a second start for" << (file.isEmpty() ? "(no file)" : file);
                       game.OpenFromSecondStart(file);
                     });
  }

  if (!games.isEmpty()) {
    // A file that cannot be opened is told to the player; the opening picture stays.
    if (frame.View().OpenGameFile(games.front())) {
      const CVTrixDoc& doc = game.Document();
      const int where = doc.m_nLocation;
      qCInfo(lcStartup).noquote() << "opened" << games.front() << "- day" << doc.m_nDay << "of"
                                  << doc.m_nNumDays << "in"
                                  << QString::fromStdString(where >= 0 && where < kNumDistricts
                                                                ? doc.m_arrDistricts[where].Name
                                                                : std::string("?"));
    }
  }
  return application.exec();
}
