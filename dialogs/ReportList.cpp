#include "ReportList.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace vtrix::ui {

namespace {

// A list given the focus from the keyboard marks its current row with the focus frame only (and
// none at all after its rows were refilled); this marks the current row, or the first, and
// selects it.
class SelectOnFocus : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::FocusIn) return false;
    auto* list = qobject_cast<QTreeWidget*>(watched);
    if (!list || static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason) return false;
    // The list's own handling first: it marks its current row, or the first.
    static_cast<QObject*>(list)->event(event);
    if (!list->selectedItems().isEmpty() || list->topLevelItemCount() == 0) return true;
    if (!list->currentItem()) list->setCurrentItem(list->topLevelItem(0));
    list->currentItem()->setSelected(true);
    return true;
  }
};

}  // namespace

void SetReportColumns(QTreeWidget* list, std::initializer_list<ReportColumn> columns) {
  list->setColumnCount(static_cast<int>(columns.size()));
  QTreeWidgetItem* header = list->headerItem();
  int c = 0;
  for (const ReportColumn& col : columns) {
    header->setText(c, QCoreApplication::translate("vtrix::ui::ReportList", col.title));
    header->setTextAlignment(c, col.align | Qt::AlignVCenter);
    if (col.tip) header->setToolTip(c, QCoreApplication::translate("vtrix::ui::ReportList", col.tip));
    list->setColumnWidth(c, 0);
    ++c;
  }
  list->header()->setSectionsClickable(false);
  list->header()->setSectionsMovable(false);
  list->header()->setStretchLastSection(false);
  list->setSortingEnabled(false);
  list->setRootIsDecorated(false);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Focus is drawn round the whole row, as the selection is.
  list->setAllColumnsShowFocus(true);
  // As tall as its rows where there is room; a short screen scrolls them.
  list->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
  list->installEventFilter(new SelectOnFocus(list));
  FitReportColumns(list);
}

void FitReportColumns(QTreeWidget* list) {
  const QFontMetrics cells(list->font());
  const QFontMetrics titles(list->header()->font());
  // Room round a cell's text: the item's own margins and a little air.
  const int air = 2 * list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) +
                  cells.averageCharWidth() * 2;
  const int titleAir = 2 * list->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, list->header()) +
                       titles.averageCharWidth();
  int total = 0;
  for (int c = 0; c < list->columnCount(); ++c) {
    int width = titles.horizontalAdvance(list->headerItem()->text(c)) + titleAir;
    for (int r = 0; r < list->topLevelItemCount(); ++r)
      width = std::max(width, cells.horizontalAdvance(list->topLevelItem(r)->text(c)) + air);
    width = std::max(width, list->columnWidth(c));
    list->setColumnWidth(c, width);
    total += width;
  }
  list->setMinimumWidth(total + 2 * list->frameWidth() + list->verticalScrollBar()->sizeHint().width());
}

void RemoveReportRow(QTreeWidget* list, QTreeWidgetItem* item) {
  delete item;
  list->setCurrentItem(nullptr);
  list->clearSelection();
}

QTreeWidgetItem* AddReportRow(QTreeWidget* list, std::initializer_list<std::string> texts) {
  auto* item = new QTreeWidgetItem(list);
  int c = 0;
  for (const std::string& text : texts) {
    item->setText(c, FromUtf8(text));
    item->setTextAlignment(c, Qt::Alignment(list->headerItem()->textAlignment(c)));
    ++c;
  }
  return item;
}

}  // namespace vtrix::ui
