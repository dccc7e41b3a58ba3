// The screen tests' entry: one QApplication for every test, offscreen, with the settings kept
// in a folder of the run's own so the user's real settings are never read or written.
#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdlib>

#include <gtest/gtest.h>

#include "ProcessEnd.h"
#include "PseudoLanguage.h"

namespace {

// The offscreen platform says on every shown window that it keeps no size hints, and a machine
// without audio says so for every sound; neither says anything about the test.
QtMessageHandler g_standardHandler = nullptr;

void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  for (const char* noise : {"propagateSizeHints", "No audio device detected", "PulseAudioService"}) {
    if (message.contains(QLatin1String(noise))) return;
  }
  if (g_standardHandler) g_standardHandler(type, context, message);
}

// VTRIX_TEST_PALETTE=dark: the screens in a dark palette, as a desktop's dark theme gives them.
void ApplyPaletteAsked() {
  if (qgetenv("VTRIX_TEST_PALETTE") != "dark") return;
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  QPalette dark;
  dark.setColor(QPalette::Window, QColor(45, 45, 48));
  dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
  dark.setColor(QPalette::Base, QColor(30, 30, 32));
  dark.setColor(QPalette::AlternateBase, QColor(50, 50, 54));
  dark.setColor(QPalette::Text, QColor(230, 230, 230));
  dark.setColor(QPalette::Button, QColor(55, 55, 60));
  dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
  dark.setColor(QPalette::Highlight, QColor(60, 110, 180));
  dark.setColor(QPalette::HighlightedText, Qt::white);
  dark.setColor(QPalette::ToolTipBase, QColor(60, 60, 64));
  dark.setColor(QPalette::ToolTipText, QColor(230, 230, 230));
  QApplication::setPalette(dark);
}

}  // namespace

int main(int argc, char* argv[]) {
  // Listing the tests (CMake does it at build time) needs the offscreen platform as well.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int result = EXIT_FAILURE;
  {
    QTemporaryDir configHome;
    if (!configHome.isValid()) return EXIT_FAILURE;
    qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
    QStandardPaths::setTestModeEnabled(true);
    // Test mode alone sends QSettings to one folder shared by every test process that ctest
    // runs side by side (the window's remembered place, for one): each run keeps its own.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, configHome.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, configHome.path());

    g_standardHandler = qInstallMessageHandler(QuietHandler);
    QApplication application(argc, argv);
    ApplyPaletteAsked();
    // VTRIX_TEST_LANGUAGE=pseudo: every text in a made-up language 40% longer than English.
    vtrix_ui_test::PseudoLanguage pseudo;
    if (qgetenv("VTRIX_TEST_LANGUAGE") == "pseudo") {
      QCoreApplication::installTranslator(&pseudo);
      vtrix::SetCatalog(&pseudo);
    }
    QCoreApplication::setOrganizationName(QStringLiteral("Norvessa"));
    QCoreApplication::setApplicationName(QStringLiteral("VantorixTests"));

    ::testing::InitGoogleTest(&argc, argv);
    result = RUN_ALL_TESTS();
    vtrix::SetCatalog(nullptr);
  }
  // As the game itself ends: the sounds the tests played leave Qt's audio globals behind.
  vtrix::ui::EndProcess(result);
}
