#pragma once
// Asks a player who placed in the high scores for a name; applause as it opens.
#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class CPlayerNameDlg;
}

class CPlayerNameDlg : public QDialog {
  Q_OBJECT

 public:
  explicit CPlayerNameDlg(QWidget* parent = nullptr);
  ~CPlayerNameDlg() override;

  QString m_strName;   // offered when the dialog opens; what the player typed after Continue
  QString m_strRank;   // e.g. "Number 3"

  void accept() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::unique_ptr<Ui::CPlayerNameDlg> m_ui;
  bool m_bOpened = false;
};
