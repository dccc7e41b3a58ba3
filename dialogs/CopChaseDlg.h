#pragma once
// The police chase on the desktop: it shows the chase as the engine tells it (the heading, the
// player's health and guns, whether Fight is open) and takes the player's choice each round;
// the engine does everything else. A modal dialog with a frame and the caption "Police Chase",
// open for the whole chase; Enter, Escape and closing it by the window manager leave it open.
#include <QDialog>
#include <QEventLoop>

#include <memory>
#include <optional>

#include "GameHost.h"

namespace Ui {
class CCopChaseDlg;
}

class CCopChaseDlg : public QDialog {
  Q_OBJECT

 public:
  explicit CCopChaseDlg(QWidget* parent = nullptr);
  ~CCopChaseDlg() override;

  // Shows the chase as it stands.
  void ShowChase(const ChaseView& chase);
  // Waits for the player's choice: shows the dialog if it is not up yet, and leaves it up for
  // the outcome and the next round.
  ChaseChoice Choose();
  // The chase is over: the dialog closes.
  void End();

  void OnRun();
  void OnStay();
  void OnFight();

  // Only the end of the chase closes the dialog.
  void accept() override {}
  void reject() override {}

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Chosen(ChaseChoice choice);

  std::unique_ptr<Ui::CCopChaseDlg> m_ui;
  QEventLoop m_wait;                    // runs while the player chooses
  std::optional<ChaseChoice> m_choice;  // the choice of the round, once made
  bool m_bOver = false;
};
