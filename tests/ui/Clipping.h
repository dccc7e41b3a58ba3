#pragma once
// What "nothing cut" means for a window of the game: every shown control lies inside the
// window, and no label or button is narrower or lower than its text needs.
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

namespace vtrix_ui_test {

inline void ExpectNothingClipped(QWidget& window) {
  SCOPED_TRACE(window.objectName().toStdString());
  QApplication::processEvents();
  const QSize size = window.size();
  const QSize least = window.minimumSizeHint();
  EXPECT_GE(size.width(), least.width());
  EXPECT_GE(size.height(), least.height());
  for (QWidget* child : window.findChildren<QWidget*>()) {
    if (!child->isVisible() || child->isWindow()) continue;
    const std::string name = child->objectName().toStdString();
    const QRect place(child->mapTo(&window, QPoint(0, 0)), child->size());
    EXPECT_TRUE(window.rect().contains(place)) << name << " leaves the window";
    if (auto* label = qobject_cast<QLabel*>(child); label && !label->wordWrap()) {
      EXPECT_GE(label->width(), label->sizeHint().width()) << name << " cut: " << label->text().toStdString();
      EXPECT_GE(label->height(), label->minimumSizeHint().height()) << name;
    }
    if (auto* button = qobject_cast<QAbstractButton*>(child)) {
      EXPECT_GE(button->width(), button->minimumSizeHint().width()) << name;
      EXPECT_GE(button->height(), button->minimumSizeHint().height()) << name;
    }
  }
}

}  // namespace vtrix_ui_test
