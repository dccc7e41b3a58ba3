#pragma once
// Where to go at the end of a day: every district but the current one, in number order.
#include <QString>

#include <memory>

#include "DistrictPicker.h"

namespace Ui {
class CJetDlg;
}

class CJetDlg : public CDistrictPickerDlg {
  Q_OBJECT

 public:
  explicit CJetDlg(const CVTrixDoc* doc, QWidget* parent = nullptr);
  ~CJetDlg() override;

  QString m_strCurrent;     // the heading, set by the caller before the dialog opens
  int m_nDestination = 0;   // the chosen district, after "OK"

  void accept() override;

 protected:
  void OnInitDialog() override;

 private:
  std::unique_ptr<Ui::CJetDlg> m_ui;
};
