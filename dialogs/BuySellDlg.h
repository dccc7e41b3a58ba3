#pragma once
// The drug market: the drugs on sale today on the left, the drugs carried on the right, cash
// and coat above. Buy, Sell and Drop act on the selected row of their list; a row can also be
// dragged to the other list to buy or sell it. Every rule is the engine's (DrugTrade.h): the
// dialog shows, asks through the modal seam, calls the engine and shows the outcome.
#include "InitOnShowDialog.h"
#include <QPoint>
#include <QString>

#include <memory>

#include "DragDropHelper.h"

class CVTrixDoc;
class QTreeWidget;
class QTreeWidgetItem;

namespace Ui {
class CBuySellDlg;
}

class CBuySellDlg : public CInitOnShowDialog {
  Q_OBJECT

 public:
  // The document outlives the dialog; without one every command does nothing.
  explicit CBuySellDlg(CVTrixDoc* doc, QWidget* parent = nullptr);
  ~CBuySellDlg() override;

  // Set by the opener from the game option: a drop of a dragged row trades the largest amount
  // without asking.
  bool m_bMaxOnDrop = true;

  void UpdateLabels();
  void FillLists();

  void OnBuy();
  void OnSell();
  void OnDrop();

  // The drag, in this dialog's coordinates. A drag starts on a row of either list, follows the
  // pointer and ends at the release: over the other list (its header included) it buys or
  // sells, anywhere else it trades nothing.
  void OnBeginDragForSale(int row);
  void OnBeginDragCarried(int row);
  void OnMouseMove(QPoint pt);
  void OnLButtonUp(QPoint pt);
  void BuyDraggedMax();
  void SellDraggedAll();

  QTreeWidget* ForSaleList() const;
  QTreeWidget* CarriedList() const;
  const CDragDropHelper& DragHelper() const { return m_dragHelper; }
  int DragSource() const { return m_nDragSource; }

  QString m_strCoat;
  QString m_strCash;

 protected:
  void OnInitDialog() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void BeginDrag(int source, QTreeWidget* list, int row);
  // The drug of the selected row of a list, by its name; -1 when no row is selected.
  int SelectedDrug(QTreeWidget* list, QTreeWidgetItem** item) const;
  // Shows the units left on a carried row, or removes it when none are.
  void ShowUnitsLeft(QTreeWidgetItem* item, int left);
  // What a screen reader says for each row: the drug and its figures in words, with the price
  // event that the colour of a row on sale shows, so that colour is never the only sign of it.
  void SpeakRows();

  std::unique_ptr<Ui::CBuySellDlg> m_ui;
  CVTrixDoc* m_pDoc;

  bool m_bDragImage = false;   // a drag is under way (its picture is set up)
  int m_nDragSource = 0;       // 0 none, 1 from the list for sale, 2 from the carried list
  CDragDropHelper m_dragHelper;
  int m_nDragItem = -1;

  // A press on a list row that may become a drag.
  QTreeWidget* m_pPressList = nullptr;
  QPoint m_ptPress;
};
