#pragma once
// Every window of the game within the screen it opens on, whatever the screen's size and the
// desktop's scale: a small laptop screen at twice the size holds as much of the game as a large
// one. A window manager's frame is counted in, so the title bar and its buttons are in reach too.
#include <QMargins>
#include <QObject>
#include <QRect>

class QWidget;

namespace vtrix::ui {

// The room the window manager's frame takes round a window: the frame of the window's owner
// once that is known (a desktop frames the windows of one program alike), else room for a
// title bar and borders as wide as common desktops draw them.
QMargins FrameAround(const QWidget& window);

// The part of the window's screen that its frame may cover, less the frame: where the window
// itself may lie.
QRect RoomFor(const QWidget& window);

// How wide a window must be for the window manager to show its whole caption beside the
// window's icon and buttons; 0 for a window without a caption.
int CaptionWidth(const QWidget& window);

// A window about to be shown (not maximised or full screen) within the available area of its
// screen, its frame included: no larger than the area (never below its own minimum size), then
// moved in where it would stick out. Its position is its frame's, as QWidget::move sets it.
void KeepOnScreen(QWidget& window);

// As the window is shown, it is moved aside, within its screen, until its frame is clear of
// `other`'s (when `other` is shown and the screen has room for both).
void KeepClearOf(QWidget& window, QWidget* other);

// Watches the windows of the program as they are shown. Each dialog, message box and file
// chooser is made wide enough for its caption and kept on screen before it is first drawn;
// after a modal one closes, the window that was active before it is active again, so the
// keyboard reaches the game without a click.
class WindowFitter : public QObject {
 public:
  explicit WindowFitter(QObject* parent = nullptr);
  ~WindowFitter() override;
  WindowFitter(const WindowFitter&) = delete;
  WindowFitter& operator=(const WindowFitter&) = delete;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace vtrix::ui
