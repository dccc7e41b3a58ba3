#pragma once
// What the Options sheet asks of each of its pages. A page edits the sheet's working copy of
// the preferences (vtrix::PreferencesEdit); it reads its controls into that copy when it is left.
#include <QWidget>

class CConfigPage : public QWidget {
  Q_OBJECT

 public:
  using QWidget::QWidget;

  // Reads the page's controls into the working copy. False when an entry is refused: the
  // player has been told why, the focus is back on that entry, and the page may be neither
  // left nor confirmed.
  virtual bool OnKillActive() = 0;

  // The page is shown again after another page: its controls show the working copy.
  virtual void OnSetActive() {}
};
