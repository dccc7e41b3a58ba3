#pragma once
// The high-score list, best first, with the row of a new result marked, and Clear.
#include "InitOnShowDialog.h"

#include <memory>

class Profile;

namespace Ui {
class CHighScoresDlg;
}

class CHighScoresDlg : public CInitOnShowDialog {
  Q_OBJECT

 public:
  // The profile holds the table; without one the dialog says so and closes.
  explicit CHighScoresDlg(Profile* profile, QWidget* parent = nullptr);
  ~CHighScoresDlg() override;

  int m_nMarkRow = -1;   // the row to mark when the dialog opens; -1 for none

  void OnClear();

 protected:

 private:
  void OnInitDialog() override;
  void FillList();

  std::unique_ptr<Ui::CHighScoresDlg> m_ui;
  Profile* m_pProfile;
};
