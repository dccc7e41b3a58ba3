#pragma once
// The gun shop: the guns carried above, all four guns for sale below, cash and coat on top.
// Buy takes one gun of the selected row (once a day), Sell and Drop ask how many of the
// selected carried gun. The rules are the engine's (GunShop.h).
#include "InitOnShowDialog.h"
#include <QString>

#include <memory>

class CVTrixDoc;
class QTreeWidget;
class QTreeWidgetItem;

namespace Ui {
class CGunShopDlg;
}

class CGunShopDlg : public CInitOnShowDialog {
  Q_OBJECT

 public:
  // The document outlives the dialog; without one every command does nothing and the shop
  // opens without its sound.
  explicit CGunShopDlg(CVTrixDoc* doc, QWidget* parent = nullptr);
  ~CGunShopDlg() override;

  void UpdateLabels();
  void FillLists();
  void UpdateButtons();

  void OnBuy();
  void OnSell();
  void OnDrop();

  QTreeWidget* ForSaleList() const;
  QTreeWidget* CarriedList() const;

  QString m_strCoat;
  QString m_strCash;

 protected:
  void OnInitDialog() override;

 private:
  // The gun of the selected row of a list; -1 when none is selected.
  int SelectedGun(QTreeWidget* list, QTreeWidgetItem** item) const;
  // Shows the guns left on a carried row, or removes it when none are.
  void ShowGunsLeft(QTreeWidgetItem* item, int left);

  std::unique_ptr<Ui::CGunShopDlg> m_ui;
  CVTrixDoc* m_pDoc;
};
