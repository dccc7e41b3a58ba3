#pragma once
// The lists of the drug market and the gun shop: report views with fixed columns, headers that
// do not sort, single whole-row selection, each cell aligned as its column.
#include <QString>
#include <QTreeWidget>

#include <initializer_list>
#include <string>

namespace vtrix::ui {

struct ReportColumn {
  const char* title;
  int width;             // as laid out for the handheld's screen; doubled for a desktop font
  Qt::Alignment align;
};

void SetReportColumns(QTreeWidget* list, std::initializer_list<ReportColumn> columns);

// A new last row with the texts (UTF-8), aligned as their columns.
QTreeWidgetItem* AddReportRow(QTreeWidget* list, std::initializer_list<std::string> texts);

// Removes a row and leaves the list with no current and no selected row: the list would
// otherwise move both to a neighbouring row, and the next command would act on a row the
// player never chose.
void RemoveReportRow(QTreeWidget* list, QTreeWidgetItem* item);

inline QString FromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace vtrix::ui
