/*
 * Keeps one QLabel overlay, a child of the owner, that shows the drag picture. SetImage stores the
 * picture and its size and deletes any old overlay. ShowImage creates the overlay on first use and
 * places it; a new owner deletes the old overlay. MoveImage centres the overlay on the pointer,
 * and HideImage only hides it, so a later ShowImage reuses it.
 */
#include "DragDropHelper.h"

#include <QBitmap>
#include <QLabel>
#include <QWidget>

CDragDropHelper::~CDragDropHelper() { FreeOverlay(); }

void CDragDropHelper::FreeOverlay() {
  delete m_pOverlay.data();   // QPointer: null when the owner has already deleted it
  m_pOverlay = nullptr;
}

bool CDragDropHelper::SetImage(const QPixmap& picture) {
  FreeOverlay();
  m_picture = QPixmap();
  m_cx = m_cy = 0;
  if (picture.isNull()) return false;
  m_picture = picture;
  if (!m_picture.hasAlpha()) m_picture.setMask(m_picture.createMaskFromColor(Qt::white));
  const QSize size = m_picture.deviceIndependentSize().toSize();
  m_cx = size.width();
  m_cy = size.height();
  return true;
}

void CDragDropHelper::ShowImage(QWidget* owner, QPoint pt) {
  m_ptPos = pt;
  if (owner != m_pOwner) FreeOverlay();
  m_pOwner = owner;
  if (!owner || m_picture.isNull()) return;
  if (!m_pOverlay) {
    m_pOverlay = new QLabel(owner);
    m_pOverlay->setObjectName(QStringLiteral("dragPicture"));
    m_pOverlay->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_pOverlay->setAttribute(Qt::WA_NoSystemBackground);
    m_pOverlay->setPixmap(m_picture);
    m_pOverlay->setFixedSize(m_cx, m_cy);
  }
  m_pOverlay->move(m_ptPos);
  m_pOverlay->raise();
  m_pOverlay->show();
}

void CDragDropHelper::MoveImage(QPoint pt) {
  // For a 32 by 20 picture and a pointer at (100, 50), the corner goes to (84, 40).
  m_ptPos = pt - QPoint(m_cx / 2, m_cy / 2);
  if (m_pOverlay) m_pOverlay->move(m_ptPos);
}

void CDragDropHelper::HideImage() {
  if (m_pOverlay) m_pOverlay->hide();
}

bool CDragDropHelper::IsShown() const { return m_pOverlay && m_pOverlay->isVisible(); }
