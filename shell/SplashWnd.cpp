#include "SplashWnd.h"

#include <QPainter>

#include "Pictures.h"

namespace {

QSize DeviceSize(const QWidget& widget) {
  return (QSizeF(widget.size()) * widget.devicePixelRatioF()).toSize();
}

}  // namespace

CSplashWnd::CSplashWnd(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("VTrixSplashScreen"));
  setAttribute(Qt::WA_OpaquePaintEvent);
}

const QImage& CSplashWnd::Picture() {
  // Read when first painted, never while the window is still being laid out, and read again
  // only when a resize leaves the picture too small or far too large for the window.
  const QSize room = DeviceSize(*this);
  if (room == m_pictureRoom) return m_picture;
  m_pictureRoom = room;
  if (vtrix::ui::ServesRoom(m_picture.size(), room)) return m_picture;
  m_picture = vtrix::ui::OpeningPicture(room);
  if (!m_picture.isNull() && !vtrix::ui::ServesRoom(m_picture.size(), room)) {
    // A tiny window: scaled down once, carefully, rather than filtered badly at every paint.
    m_picture = m_picture.scaled(vtrix::ui::FittedPlace(m_picture.size(), room).size(),
                                 Qt::KeepAspectRatio, Qt::SmoothTransformation);
  }
  return m_picture;
}

void CSplashWnd::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
  const QImage& picture = Picture();
  if (picture.isNull()) return;
  const qreal ratio = devicePixelRatioF();
  const QRectF place(vtrix::ui::FittedPlace(picture.size(), DeviceSize(*this)));
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(QRectF(place.topLeft() / ratio, place.size() / ratio), picture);
}
