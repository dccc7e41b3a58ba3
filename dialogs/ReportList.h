#pragma once
// The lists of the drug market and the gun shop: report views whose columns are as wide as
// their widest cell, headers that do not sort, single whole-row selection, each cell aligned as
// its column. A list that takes the keyboard's focus selects the row the focus is on, so that
// the commands that act on the selected row act on the row the player sees marked.
#include <QString>
#include <QTreeWidget>

#include <initializer_list>
#include <string>

namespace vtrix::ui {

struct ReportColumn {
  const char* title;
  Qt::Alignment align;
  const char* tip = nullptr;   // what a short title means, shown over the column's header
};

void SetReportColumns(QTreeWidget* list, std::initializer_list<ReportColumn> columns);

// Widens each column to its widest cell (never narrows one, so a list does not jump as its rows
// change) and keeps the list at least as wide as its columns.
void FitReportColumns(QTreeWidget* list);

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
