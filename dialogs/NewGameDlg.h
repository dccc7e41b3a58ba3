#pragma once
// Where a new game starts: the eight districts in number order, the first one chosen. The
// second button reads "Exit" when the caller says a game has just ended.
#include <memory>

#include "DistrictPicker.h"

namespace Ui {
class CNewGameDlg;
}

class CNewGameDlg : public CDistrictPickerDlg {
  Q_OBJECT

 public:
  explicit CNewGameDlg(const CVTrixDoc* doc, QWidget* parent = nullptr);
  ~CNewGameDlg() override;

  int m_bOfferExit = 1;   // set by the caller before the dialog opens
  int m_nDistrict = 0;    // the chosen district, after "New Game"

  void accept() override;

 protected:
  void OnInitDialog() override;

 private:
  std::unique_ptr<Ui::CNewGameDlg> m_ui;
};
