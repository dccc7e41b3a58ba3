#include "ReportList.h"

#include <QHeaderView>

namespace vtrix::ui {

namespace {
constexpr int kColumnScale = 2;
}

void SetReportColumns(QTreeWidget* list, std::initializer_list<ReportColumn> columns) {
  list->setColumnCount(static_cast<int>(columns.size()));
  QTreeWidgetItem* header = list->headerItem();
  int c = 0;
  for (const ReportColumn& col : columns) {
    header->setText(c, QString::fromLatin1(col.title));
    header->setTextAlignment(c, col.align | Qt::AlignVCenter);
    list->setColumnWidth(c, col.width * kColumnScale);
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
