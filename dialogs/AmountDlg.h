#pragma once
// The amount dialogs: CAmountDlg asks for a whole number between a lowest and a highest amount
// (edit box, slider, Max); CSellDlg is the same for a drug sale and also shows what the amount
// pays and earns. Neither touches the game: the caller sets the members (or a whole
// vtrix::AmountQuestion), runs the dialog through the modal seam and applies m_nAmount itself
// when the result is Accepted. Accepted never comes with an amount outside the bounds.
#include "InitOnShowDialog.h"
#include <QString>

#include <memory>
#include <optional>

#include "AmountQuestion.h"

class QLineEdit;
class QPushButton;
class QSlider;
class QWidget;

namespace Ui {
class CAmountDlg;
class CSellDlg;
}

// What the two dialogs share: the amount, its bounds, and the way the edit box, the slider
// and Max keep one another in step. Showing the members in the controls never counts as the
// player editing the amount, so none of the three sets off another.
class CAmountDlgBase : public CInitOnShowDialog {
  Q_OBJECT

 public:
  int m_nAmount = 0;
  int m_nMinAmount = 1;
  int m_nMaxAmount = 1;
  QString m_strInfo;
  QString m_strTitle;

  // OK: closes with Accepted only when the edit box holds a whole number within the bounds;
  // otherwise says why and stays open.
  void accept() override;

  void OnMax();
  void OnSliderMoved(int position);
  void OnAmountEdited();

 protected:
  explicit CAmountDlgBase(QWidget* parent);
  void Bind(QLineEdit* edit, QSlider* slider, QPushButton* maxButton, QPushButton* okButton,
            QPushButton* cancelButton);
  void OnInitDialog() override;

  // Members into controls; the edit box shows m_nAmount.
  virtual void ShowMembers() = 0;
  // After a typed change: CSellDlg recomputes its figures and shows the members again.
  virtual void AfterAmountEdited() {}
  // The figures that follow the amount (CSellDlg's payout and profit).
  virtual void UpdateFigures() {}

  QLineEdit* m_pEdit = nullptr;

 private:
  // Edit box into m_nAmount with the checks of OK; false after telling the player why.
  bool ReadAmount();
  void SetSlider(int value);

  QSlider* m_pSlider = nullptr;
  bool m_bSettingSlider = false;
};

class CAmountDlg : public CAmountDlgBase {
  Q_OBJECT

 public:
  explicit CAmountDlg(QWidget* parent = nullptr);
  ~CAmountDlg() override;

  // Title, information line, question and bounds of q; the amount starts at its initial one.
  void SetQuestion(const vtrix::AmountQuestion& q);

  QString m_strPrompt;

 protected:
  void ShowMembers() override;

 private:
  std::unique_ptr<Ui::CAmountDlg> m_ui;
};

class CSellDlg : public CAmountDlgBase {
  Q_OBJECT

 public:
  explicit CSellDlg(QWidget* parent = nullptr);
  ~CSellDlg() override;

  // As CAmountDlg, with the price and average price paid, and the figures for the initial
  // amount.
  void SetQuestion(const vtrix::AmountQuestion& q);

  int m_nPrice = 0;
  int m_nAvgPrice = 0;
  QString m_strPayout;
  QString m_strProfit;

 protected:
  void ShowMembers() override;
  void AfterAmountEdited() override;
  void UpdateFigures() override;

 private:
  std::unique_ptr<Ui::CSellDlg> m_ui;
};

// Asks q through the modal seam: the amount chosen on OK, nothing on Cancel.
std::optional<int> AskAmount(QWidget* parent, const vtrix::AmountQuestion& q);
std::optional<int> AskSaleAmount(QWidget* parent, const vtrix::AmountQuestion& q);
