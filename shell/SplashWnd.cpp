#include "SplashWnd.h"

#include <QImageReader>
#include <QPainter>

namespace {
const char* const kOpeningPicture = ":/images/opening.svg";
}

CSplashWnd::CSplashWnd(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("VTrixSplashScreen"));
  setAttribute(Qt::WA_OpaquePaintEvent);
  RenderPicture();
}

void CSplashWnd::RenderPicture() {
  // The picture is drawn as large as fits, keeping its shape, so it stays sharp on a desktop.
  QImageReader reader(QString::fromLatin1(kOpeningPicture));
  QSize size = reader.size();
  if (!size.isValid()) {
    m_picture = QImage();
    return;
  }
  const qreal ratio = devicePixelRatioF();
  const QSize room = (width() > 0 && height() > 0) ? this->size() * ratio : size;
  size.scale(room, Qt::KeepAspectRatio);
  reader.setScaledSize(size);
  m_picture = reader.read();
  m_picture.setDevicePixelRatio(ratio);
}

void CSplashWnd::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  RenderPicture();
}

void CSplashWnd::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
  if (m_picture.isNull()) return;
  const QSizeF shown = m_picture.deviceIndependentSize();
  const QPointF at((width() - shown.width()) / 2.0, (height() - shown.height()) / 2.0);
  painter.drawImage(at, m_picture);
}
