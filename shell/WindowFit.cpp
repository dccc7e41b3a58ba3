#include "WindowFit.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDialog>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHash>
#include <QPointer>
#include <QScreen>
#include <QSpacerItem>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace vtrix::ui {

namespace {

QMargins KnownFrame(const QWidget& window) {
  if (!window.isVisible()) return {};
  const QRect frame = window.frameGeometry();
  const QRect client = window.geometry();
  return QMargins(client.left() - frame.left(), client.top() - frame.top(),
                  frame.right() - client.right(), frame.bottom() - client.bottom());
}

// A frame with a title bar: what a window manager draws. Anything less (no window manager, a
// virtual screen's placeholder) says nothing of the frame a desktop would draw.
bool HasTitleBar(const QMargins& m) {
  constexpr int kLeastTitleBar = 8;
  return m.top() >= kLeastTitleBar;
}

}  // namespace

QMargins FrameAround(const QWidget& window) {
  if (const QMargins own = KnownFrame(window); HasTitleBar(own)) return own;
  for (const QWidget* owner = window.parentWidget(); owner; owner = owner->parentWidget()) {
    const QWidget* top = owner->window();
    if (const QMargins frame = KnownFrame(*top); HasTitleBar(frame)) return frame;
    owner = top;
  }
  // A window manager draws its frame in the screen's own pixels, whatever scale the program
  // draws at: a title bar of up to 32 of them, borders of up to 4 and 6.
  const qreal scale = window.devicePixelRatioF() > 0 ? window.devicePixelRatioF() : 1.0;
  auto logical = [scale](int pixels) { return static_cast<int>(std::ceil(pixels / scale)); };
  return QMargins(logical(4), logical(32), logical(4), logical(6));
}

QRect RoomFor(const QWidget& window) {
  const QScreen* screen = window.screen();
  if (!screen) return {};
  return screen->availableGeometry().marginsRemoved(FrameAround(window));
}

int CaptionWidth(const QWidget& window) {
  QString title = window.windowTitle();
  title.remove(QLatin1String("[*]"));
  if (title.isEmpty()) return 0;
  // A title bar draws its caption in the screen's own pixels, in a bold face about the size of
  // the desktop's text, beside the window's icon and three buttons, each about as wide as the
  // bar is high.
  QFont font = QApplication::font();
  font.setBold(true);
  const QFontMetrics metrics(font);
  const qreal scale = window.devicePixelRatioF() > 0 ? window.devicePixelRatioF() : 1.0;
  const int bar = std::max(static_cast<int>(FrameAround(window).top() * scale), metrics.height() + 8);
  return static_cast<int>(std::ceil((metrics.horizontalAdvance(title) + 5 * bar + 16) / scale));
}

void KeepOnScreen(QWidget& window) {
  if (window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return;
  const QScreen* screen = window.screen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  const QMargins frame = FrameAround(window);
  const QRect room = area.marginsRemoved(frame);
  const QSize fitted = window.size().boundedTo(room.size()).expandedTo(window.minimumSize());
  // Where the frame's corner is asked to be (QWidget::move), and so where the window goes.
  const QPoint client = window.pos() + QPoint(frame.left(), frame.top());
  const QPoint last(std::max(room.left(), room.right() + 1 - fitted.width()),
                    std::max(room.top(), room.bottom() + 1 - fitted.height()));
  const QPoint inside(std::clamp(client.x(), room.left(), last.x()),
                      std::clamp(client.y(), room.top(), last.y()));
  // The window's own rectangle: not yet shown, its frame is not known, and the rectangle is
  // what a window manager keeps where it was asked.
  if (inside != client || fitted != window.size()) window.setGeometry(QRect(inside, fitted));
}

namespace {

// The windows each window keeps clear of (KeepClearOf), until either goes.
QHash<const QObject*, QPointer<QWidget>>& ClearOf() {
  static QHash<const QObject*, QPointer<QWidget>> clearOf;
  return clearOf;
}

}  // namespace

void KeepClearOf(QWidget& window, QWidget* other) {
  ClearOf().insert(&window, other);
  QObject::connect(&window, &QObject::destroyed, [](QObject* gone) { ClearOf().remove(gone); });
}

namespace {

// The window, if asked (KeepClearOf), moved sideways until its frame no longer covers the
// other window's: to the nearer side where it fits on the screen; left where it is otherwise.
void StepAside(QWidget& window) {
  const QWidget* clear = ClearOf().value(&window);
  if (!clear || !clear->isVisible() || !window.screen()) return;
  const QMargins frame = FrameAround(window);
  const QRect outer = window.geometry().marginsAdded(frame);
  const QRect keep = clear->frameGeometry();
  if (!outer.intersects(keep)) return;
  const QRect area = window.screen()->availableGeometry();
  const int toLeft = keep.left() - outer.width();        // where the frame's left edge would go
  const int toRight = keep.right() + 1;
  std::vector<int> places;
  if (toLeft >= area.left()) places.push_back(toLeft);
  if (toRight + outer.width() - 1 <= area.right()) places.push_back(toRight);
  if (places.empty()) return;
  const int nearest = *std::min_element(places.begin(), places.end(), [&outer](int a, int b) {
    return std::abs(a - outer.left()) < std::abs(b - outer.left());
  });
  window.setGeometry(QRect(QPoint(nearest + frame.left(), window.geometry().top()), window.size()));
}

// Room for the caption in the window's own layout, so that a layout of a fixed size keeps it
// too; a window without such a layout is only given a minimum width.
void MakeRoomForCaption(QWidget& window) {
  const int width = std::min(CaptionWidth(window), RoomFor(window).width());
  if (width <= 0 || window.property("vtrixCaptionRoom").toInt() == width) return;
  window.setProperty("vtrixCaptionRoom", width);
  QLayout* layout = window.layout();
  auto* strut = new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
  if (auto* box = qobject_cast<QBoxLayout*>(layout);
      box && (box->direction() == QBoxLayout::TopToBottom || box->direction() == QBoxLayout::BottomToTop)) {
    box->addItem(strut);
  } else if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
    grid->addItem(strut, grid->rowCount(), 0, 1, grid->columnCount());
  } else {
    delete strut;
    if (window.minimumWidth() < width) window.setMinimumWidth(width);
    return;
  }
  layout->activate();
}

bool IsFitted(const QWidget& window) {
  // The main window places itself; menus, tool tips and the drag picture are no windows to fit.
  if (!window.isWindow() || qobject_cast<const QDialog*>(&window) == nullptr) return false;
  return true;
}

// The windows that were active when each modal window opened.
QHash<const QObject*, QPointer<QWidget>>& ActiveBefore() {
  static QHash<const QObject*, QPointer<QWidget>> before;
  return before;
}

}  // namespace

WindowFitter::WindowFitter(QObject* parent) : QObject(parent) {
  QCoreApplication::instance()->installEventFilter(this);
}

WindowFitter::~WindowFitter() {
  if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
}

bool WindowFitter::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::Show && type != QEvent::Hide) return false;
  if (!watched->isWidgetType()) return false;
  auto* window = static_cast<QWidget*>(watched);
  if (!IsFitted(*window) || event->spontaneous()) return false;

  if (type == QEvent::Show) {
    // The window's own handling first: its contents are filled in and it is placed over its
    // owner. Then, before the window reaches the screen, it is fitted there.
    static_cast<QObject*>(window)->event(event);
    MakeRoomForCaption(*window);
    if (!window->testAttribute(Qt::WA_Resized)) window->adjustSize();
    KeepOnScreen(*window);
    StepAside(*window);
    if (window->isModal()) ActiveBefore().insert(window, QApplication::activeWindow());
    return true;
  }

  // A modal window closed: the window the player was in before it takes the keyboard back, or
  // the modal window still open under it. Without this a desktop may leave no window active
  // when several boxes close at once (a chase's last message, the doctor's offer, the day's
  // news), and the keys of the next command go nowhere.
  const QPointer<QWidget> before = ActiveBefore().take(window);
  if (!window->isModal()) return false;
  QWidget* next = QApplication::activeModalWidget();
  if (next == window) next = nullptr;
  if (!next) next = before;
  if (next && next != window && next->isVisible()) {
    next->activateWindow();
  }
  return false;
}

}  // namespace vtrix::ui
