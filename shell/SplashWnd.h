#pragma once
// The opening picture: black, with the game's title picture on it. The main screen lays it over
// itself until the first game is started or loaded.
#include <QImage>
#include <QWidget>

class CSplashWnd : public QWidget {
  Q_OBJECT

 public:
  explicit CSplashWnd(QWidget* parent = nullptr);

  // The picture drawn at the window's present size, in device pixels, before it is fitted to
  // the window; null when it could not be loaded (the window is then plain black) or the window
  // has no size.
  const QImage& Picture();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage m_picture;
  QSize m_pictureRoom;   // the device size m_picture was last checked against
};
