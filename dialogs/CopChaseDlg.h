#pragma once
// The police chase: a view over the engine's CCopChase. It shows the heading, the player's
// health and guns, and passes Run, Stay and Fight to the chase; it closes only when the chase
// says it is over. A modal dialog with a frame and the caption "Police Chase"; Enter, Escape
// and closing it by the window manager leave it open.
#include <QDialog>

#include <memory>

class CCopChase;

namespace Ui {
class CCopChaseDlg;
}

class CCopChaseDlg : public QDialog {
  Q_OBJECT

 public:
  // Opens the chase (its sound and heading) at once; the chase outlives the dialog.
  explicit CCopChaseDlg(CCopChase& chase, QWidget* parent = nullptr);
  ~CCopChaseDlg() override;

  void OnRun();
  void OnStay();
  void OnFight();

  // Only an outcome of the chase closes the dialog.
  void accept() override {}
  void reject() override {}

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void ShowChase();
  void Choose(bool over);

  std::unique_ptr<Ui::CCopChaseDlg> m_ui;
  CCopChase& m_chase;
  bool m_bOver = false;
};
