// The yardstick for the game's start-up: a Qt Widgets program with the same Qt modules as the
// game (Widgets and Multimedia) that shows one window of the game's size and quits at its
// first paint, timed by the same FirstPaint as the game.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QSoundEffect>

#include "FirstPaint.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  // Keeps QtMultimedia loaded as it is in the game, without playing anything.
  if (QSoundEffect::staticMetaObject.className() == nullptr) return 1;

  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Minimal"));
  window.setCentralWidget(new QLabel(QStringLiteral("Hello"), &window));
  window.resize(420, 560);
  vtrix::ui::QuitAtFirstPaint(window);
  window.show();
  return application.exec();
}
