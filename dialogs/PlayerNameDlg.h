#pragma once
// Asks a player who placed in the high scores for a name. The caller plays the applause.
#include <QString>

#include <memory>

#include "InitOnShowDialog.h"

namespace Ui {
class CPlayerNameDlg;
}

class CPlayerNameDlg : public CInitOnShowDialog {
  Q_OBJECT

 public:
  explicit CPlayerNameDlg(QWidget* parent = nullptr);
  ~CPlayerNameDlg() override;

  QString m_strName;   // offered when the dialog opens; what the player typed after Continue
  QString m_strRank;   // e.g. "Number 3"

  void accept() override;

 protected:
  void OnInitDialog() override;

 private:
  std::unique_ptr<Ui::CPlayerNameDlg> m_ui;
};
