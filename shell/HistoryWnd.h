#pragma once
// The History window: how the game in progress went, drawn as charts. The charts module is
// large, so the window lives in a module of its own that is loaded the first time the window
// is wanted, not at start-up. This header is all the rest of the program sees of it; it is
// inline throughout, so the module needs nothing from the program.
#include <QDialog>
#include <QString>
#include <QStringList>

#include <array>
#include <string>

#include "GameHistory.h"

// A dialog that is never modal: it stands beside the game and the player plays on.
class CHistoryWnd : public QDialog {
 public:
  using QDialog::QDialog;
  ~CHistoryWnd() override = default;

  // Redraws the charts from the history: the net worth of each day recorded, and the price of
  // each drug on the days it was on sale, under the drug's name in `drugNames`. The days run
  // from the first one recorded to the game's last day, `lastDay` (or a later one recorded).
  virtual void ShowHistory(const CGameHistory& history,
                           const std::array<std::string, kNumDrugs>& drugNames, int lastDay) = 0;
};

namespace vtrix::ui {

// The window's title and the name of the module's factory.
inline const char* const kHistoryTitle = QT_TRANSLATE_NOOP("CHistoryChartsWnd", "History");
inline const char* const kHistoryFactory = "vtrix_CreateHistoryWnd";
using HistoryFactory = CHistoryWnd* (*)(QWidget* parent);

// Loads the module (beside the program first, then where it is installed) and makes a window,
// a separate window owned by `parent`. Null when the module cannot be had; `error` then says why.
// The program's folder is the system's word for it (/proc/self/exe), byte for byte.
CHistoryWnd* CreateHistoryWnd(QWidget* parent, QString* error);

// The files the module is looked for in, in order, for a program in `programFolder`: every one
// an absolute path, none of them relative to the current folder, whatever the folder's name.
QStringList HistoryModuleCandidates(const QString& programFolder);

}  // namespace vtrix::ui
