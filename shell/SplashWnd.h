#pragma once
// The opening picture: black, with the game's title picture on it. The main screen lays it over
// itself until the first game is started or loaded.
#include <QImage>
#include <QWidget>

class CSplashWnd : public QWidget {
  Q_OBJECT

 public:
  explicit CSplashWnd(QWidget* parent = nullptr);

  // False when the picture could not be loaded; the window is then plain black.
  bool HasPicture() const { return !m_picture.isNull(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void RenderPicture();

  QImage m_picture;   // drawn at the size that fits the window
};
