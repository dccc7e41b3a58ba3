#pragma once
// A dialog whose caller sets its members between construction and showing: the controls are
// filled from them once, when the dialog is first shown, before anything of it is drawn. A
// dialog hidden and shown again keeps what the player did in it.
#include <QDialog>

class CInitOnShowDialog : public QDialog {
 protected:
  using QDialog::QDialog;

  // Called once, on the first show.
  virtual void OnInitDialog() = 0;

  void showEvent(QShowEvent* event) final {
    if (!m_bInitialised) {
      m_bInitialised = true;
      OnInitDialog();
    }
    QDialog::showEvent(event);
  }

 private:
  bool m_bInitialised = false;
};
