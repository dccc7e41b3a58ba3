#pragma once
// The picture that follows the pointer while a row of the drug market is dragged. It is drawn
// as an overlay over the owner window, above every child, and never takes a mouse event; the
// owner's own painting puts back what lay under it wherever it has been. Points are in the
// owner's coordinates.
#include <QPixmap>
#include <QPoint>
#include <QPointer>

class QLabel;
class QWidget;

class CDragDropHelper {
 public:
  CDragDropHelper() = default;
  virtual ~CDragDropHelper();
  CDragDropHelper(const CDragDropHelper&) = delete;
  CDragDropHelper& operator=(const CDragDropHelper&) = delete;

  // Prepares for a picture; white is transparent. False for an empty picture: nothing is
  // drawn until the next SetImage, and the other operations do nothing visible.
  bool SetImage(const QPixmap& picture);

  // First drawing, with the picture's top-left corner at pt.
  void ShowImage(QWidget* owner, QPoint pt);
  // The picture centred on the pointer at pt (half its size, rounded toward zero, up and left).
  void MoveImage(QPoint pt);
  // Removes the picture.
  void HideImage();

  QPoint Position() const { return m_ptPos; }   // top-left corner as drawn now
  bool IsShown() const;
  int Width() const { return m_cx; }
  int Height() const { return m_cy; }

 private:
  void FreeOverlay();

  QPointer<QWidget> m_pOwner;
  QPointer<QLabel> m_pOverlay;   // a child of the owner while a picture is set
  QPixmap m_picture;
  int m_cx = 0;
  int m_cy = 0;
  QPoint m_ptPos;
};
