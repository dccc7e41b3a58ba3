/*
 * Runs the drug market on the document. FillLists builds the list on sale and the carried list
 * from the engine's rows, colours price spikes and crashes, and gives every row spoken text. Buy,
 * Sell and Drop trade the selected row through an amount prompt and then refresh the cash and coat
 * labels. A drag from one list to the other is built by hand from the lists' viewport events:
 * eventFilter notes a left press, turns a long enough move into a drag and ends the drag at the
 * release. m_nDragSource, m_bDragImage and m_nDragItem carry the drag between these calls.
 */
#include "BuySellDlg.h"

#include <QApplication>
#include <QColor>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QTreeWidget>

#include "AmountDlg.h"
#include "DrugTrade.h"
#include "Modal.h"
#include "Pictures.h"
#include "ReportList.h"
#include "TextColours.h"
#include "VTrixDoc.h"
#include "ui_BuySellDlg.h"

using vtrix::ui::AddReportRow;
using vtrix::ui::FromUtf8;
using vtrix::ui::SetReportColumns;

CBuySellDlg::CBuySellDlg(CVTrixDoc* doc, QWidget* parent)
    : CInitOnShowDialog(parent), m_ui(std::make_unique<Ui::CBuySellDlg>()), m_pDoc(doc) {
  m_ui->setupUi(this);
  connect(m_ui->doneButton, &QPushButton::clicked, this, &CBuySellDlg::accept);
  connect(m_ui->buyButton, &QPushButton::clicked, this, &CBuySellDlg::OnBuy);
  connect(m_ui->sellButton, &QPushButton::clicked, this, &CBuySellDlg::OnSell);
  connect(m_ui->dropButton, &QPushButton::clicked, this, &CBuySellDlg::OnDrop);
  // Presses, moves and releases over the lists come here first: a press selects its row as
  // usual, a move past the drag distance turns it into a drag, and the list's own grab of the
  // pointer brings every later move and the release here too.
  m_ui->forSaleList->viewport()->installEventFilter(this);
  m_ui->carriedList->viewport()->installEventFilter(this);
}

CBuySellDlg::~CBuySellDlg() = default;

QTreeWidget* CBuySellDlg::ForSaleList() const { return m_ui->forSaleList; }
QTreeWidget* CBuySellDlg::CarriedList() const { return m_ui->carriedList; }

// The columns are set before the first fill, so the rows FillLists adds line up under Drug, Price
// and Qty.
void CBuySellDlg::OnInitDialog() {
  SetReportColumns(m_ui->forSaleList, {{QT_TRANSLATE_NOOP("vtrix::ui::ReportList", "Drug"), Qt::AlignLeft},
                                        {QT_TRANSLATE_NOOP("vtrix::ui::ReportList", "Price"), Qt::AlignRight}});
  SetReportColumns(m_ui->carriedList, {{QT_TRANSLATE_NOOP("vtrix::ui::ReportList", "Drug"), Qt::AlignLeft},
                                       {QT_TRANSLATE_NOOP("vtrix::ui::ReportList", "Qty"), Qt::AlignHCenter},
                                       {QT_TRANSLATE_NOOP("vtrix::ui::ReportList", "Price"), Qt::AlignRight}});
  UpdateLabels();
  FillLists();
  // From the keyboard: the drugs on sale first, then the carried ones, then the buttons.
  setTabOrder(m_ui->forSaleList, m_ui->carriedList);
  setTabOrder(m_ui->carriedList, m_ui->doneButton);
  m_ui->forSaleList->setFocus();
}

void CBuySellDlg::UpdateLabels() {
  if (!m_pDoc) return;
  m_strCash = FromUtf8(vtrix::CashLabel(*m_pDoc));
  m_strCoat = FromUtf8(vtrix::CoatLabel(*m_pDoc));
  m_ui->cashLabel->setText(m_strCash);
  m_ui->coatLabel->setText(m_strCoat);
}

void CBuySellDlg::FillLists() {
  m_ui->forSaleList->clear();
  m_ui->carriedList->clear();
  if (!m_pDoc) return;
  for (const vtrix::DrugRow& row : vtrix::DrugsForSaleRows(*m_pDoc)) {
    QTreeWidgetItem* item = AddReportRow(m_ui->forSaleList, {row.name, row.price});
    // Ordinary rows keep the palette's text colour; blue and red take a tone that reads on
    // the list's own background.
    const QPalette& palette = m_ui->forSaleList->palette();
    QColor colour;
    switch (vtrix::ForSaleRowColour(*m_pDoc, row.name)) {
      case vtrix::RowColour::Expensive: colour = vtrix::ui::SpikeTextColour(palette); break;
      case vtrix::RowColour::Cheap: colour = vtrix::ui::CrashTextColour(palette); break;
      case vtrix::RowColour::Normal: break;
    }
    // The colour stays invalid for a Normal row, so only Expensive and Cheap rows get one, and it
    // is set on every column.
    if (colour.isValid())
      for (int c = 0; c < item->columnCount(); ++c) item->setForeground(c, colour);
  }
  for (const vtrix::DrugRow& row : vtrix::CarriedDrugRows(*m_pDoc))
    AddReportRow(m_ui->carriedList, {row.name, row.qty, row.price});
  vtrix::ui::FitReportColumns(m_ui->forSaleList);
  vtrix::ui::FitReportColumns(m_ui->carriedList);
  SpeakRows();
  // After a refill no row is current or selected, so Buy, Sell and Drop do nothing until the
  // player picks a row again.
  m_ui->forSaleList->setCurrentItem(nullptr);
  m_ui->carriedList->setCurrentItem(nullptr);
  m_ui->forSaleList->clearSelection();
  m_ui->carriedList->clearSelection();
}

// The drug is found by the text in column 0 of the first selected row. A non-negative result
// always comes with item written, when item is given.
int CBuySellDlg::SelectedDrug(QTreeWidget* list, QTreeWidgetItem** item) const {
  if (!m_pDoc) return -1;
  const QList<QTreeWidgetItem*> selected = list->selectedItems();
  if (selected.isEmpty()) return -1;
  if (item) *item = selected.front();
  return vtrix::FindDrugFirst(*m_pDoc, selected.front()->text(0).toStdString());
}

// Edits the carried row in place instead of refilling, so the list on sale is left alone. Column 1
// is Qty: left 6 writes 6 there, and left 0 or less removes the row.
void CBuySellDlg::ShowUnitsLeft(QTreeWidgetItem* item, int left) {
  if (left > 0)
    item->setText(1, QString::number(left));
  else
    vtrix::ui::RemoveReportRow(m_ui->carriedList, item);
  SpeakRows();
}

// The spoken text is built from the shown cells, not the document, so it must run after any change
// to them. For an Expensive row with cells Weed and 300, column 0 reads "Weed, price 300, price
// spike".
void CBuySellDlg::SpeakRows() {
  if (!m_pDoc) return;
  for (int r = 0; r < m_ui->forSaleList->topLevelItemCount(); ++r) {
    QTreeWidgetItem* item = m_ui->forSaleList->topLevelItem(r);
    QString price = tr("price %1").arg(item->text(1));
    switch (vtrix::ForSaleRowColour(*m_pDoc, item->text(0).toStdString())) {
      case vtrix::RowColour::Expensive: price = tr("%1, price spike").arg(price); break;
      case vtrix::RowColour::Cheap: price = tr("%1, price crash").arg(price); break;
      case vtrix::RowColour::Normal: break;
    }
    item->setData(0, Qt::AccessibleTextRole, item->text(0) + QStringLiteral(", ") + price);
    item->setData(1, Qt::AccessibleTextRole, price);
  }
  for (int r = 0; r < m_ui->carriedList->topLevelItemCount(); ++r) {
    QTreeWidgetItem* item = m_ui->carriedList->topLevelItem(r);
    const QString qty = tr("quantity %1").arg(item->text(1));
    const QString paid = tr("price paid %1").arg(item->text(2));
    item->setData(0, Qt::AccessibleTextRole,
                  item->text(0) + QStringLiteral(", ") + qty + QStringLiteral(", ") + paid);
    item->setData(1, Qt::AccessibleTextRole, qty);
    item->setData(2, Qt::AccessibleTextRole, paid);
  }
}

void CBuySellDlg::OnBuy() {
  const int drug = SelectedDrug(m_ui->forSaleList, nullptr);
  if (drug < 0) return;
  // A non-empty refusal ends the buy with a message. Otherwise the engine's question goes to the
  // prompt, and a cancelled prompt changes nothing.
  const vtrix::BuyOffer offer = vtrix::OfferBuy(*m_pDoc, drug);
  if (!offer.refusal.empty()) {
    vtrix::ui::ShowMessage(this, FromUtf8(offer.refusal));
    return;
  }
  const std::optional<int> n = AskAmount(this, offer.question);
  if (!n) return;
  vtrix::BuyDrug(*m_pDoc, drug, *n);
  UpdateLabels();
  // Both lists are refilled because a buy can add a row to the carried list, which an in-place
  // edit could not show.
  FillLists();
}

void CBuySellDlg::OnSell() {
  QTreeWidgetItem* item = nullptr;
  const int drug = SelectedDrug(m_ui->carriedList, &item);
  if (drug < 0) return;
  // Sell asks through AskSaleAmount, Drop through AskAmount. Afterwards only the carried row
  // changes; the list on sale keeps its rows.
  const std::optional<int> n = AskSaleAmount(this, vtrix::SellQuestion(*m_pDoc, drug));
  if (!n) return;
  ShowUnitsLeft(item, vtrix::SellDrug(*m_pDoc, drug, *n));
  UpdateLabels();
}

void CBuySellDlg::OnDrop() {
  QTreeWidgetItem* item = nullptr;
  const int drug = SelectedDrug(m_ui->carriedList, &item);
  if (drug < 0) return;
  const std::optional<int> n = AskAmount(this, vtrix::DropQuestion(*m_pDoc, drug));
  if (!n) return;
  ShowUnitsLeft(item, vtrix::DropUnits(*m_pDoc, drug, *n));
  UpdateLabels();

  // The police look at the drop only after the row and the labels show it. If the drop is unseen,
  // that update is all that happens.
  const vtrix::DropOutcome look = vtrix::PoliceLookAtDrop(*m_pDoc, drug);
  if (!look.seen) return;
  if (look.killed) {
    // The opener ends the game.
    reject();
    return;
  }
  // The chase may have taken the drugs and changed the cash.
  UpdateLabels();
  FillLists();
}

// --- drag and drop ------------------------------------------------------------------------

void CBuySellDlg::OnBeginDragForSale(int row) { BeginDrag(1, m_ui->forSaleList, row); }

void CBuySellDlg::OnBeginDragCarried(int row) { BeginDrag(2, m_ui->carriedList, row); }

void CBuySellDlg::BeginDrag(int source, QTreeWidget* list, int row) {
  // A row out of range starts nothing: m_nDragSource stays 0, so later moves and the release are
  // ignored. The source is 1 for the list on sale and 2 for the carried list.
  if (row < 0 || row >= list->topLevelItemCount()) return;
  vtrix::ui::RegisterPictures();   // the drag picture is one of them
  // Without its picture the drag still trades; it only shows nothing.
  m_dragHelper.SetImage(QPixmap(QStringLiteral(":/images/drag.png")));
  m_bDragImage = true;
  m_nDragSource = source;
  // The picture first goes to the dialog's top-left corner. eventFilter calls OnMouseMove right
  // after, which puts it under the pointer.
  m_dragHelper.ShowImage(this, QPoint(0, 0));
  // The dragged row is the selected row that Buy and Sell work on.
  list->setCurrentItem(list->topLevelItem(row));
  m_nDragItem = row;
}

void CBuySellDlg::OnMouseMove(QPoint pt) {
  if (m_nDragSource != 0 && m_bDragImage) m_dragHelper.MoveImage(pt);
}

void CBuySellDlg::OnLButtonUp(QPoint pt) {
  if (m_nDragSource == 0 || !m_bDragImage) return;
  m_dragHelper.HideImage();
  m_bDragImage = false;
  const QPoint global = mapToGlobal(pt);
  // The whole list counts, its header included; its right and bottom edges do not.
  auto over = [&global](QTreeWidget* list) {
    return list->isVisible() && list->rect().contains(list->mapFromGlobal(global));
  };
  // A drag from the list on sale that ends over the carried list buys, and the reverse sells. A
  // release over the drag's own list, or anywhere else, trades nothing.
  if (m_nDragSource == 1) {
    if (over(m_ui->carriedList)) {
      // With m_bMaxOnDrop the engine picks the amount. Otherwise the usual prompt runs on the
      // selected row, which BeginDrag made the dragged one.
      if (m_bMaxOnDrop)
        BuyDraggedMax();
      else
        OnBuy();
    }
  } else if (over(m_ui->forSaleList)) {
    if (m_bMaxOnDrop)
      SellDraggedAll();
    else
      OnSell();
  }
  m_nDragSource = 0;
  m_nDragItem = -1;
}

void CBuySellDlg::BuyDraggedMax() {
  if (!m_pDoc || m_nDragItem < 0) return;
  QTreeWidgetItem* item = m_ui->forSaleList->topLevelItem(m_nDragItem);
  if (!item) return;
  const int drug = vtrix::FindDrugFirst(*m_pDoc, item->text(0).toStdString());
  // If fewer than one unit is bought, nothing changed, and the labels and lists are left as they
  // are.
  if (vtrix::BuyDraggedMax(*m_pDoc, drug) < 1) return;
  UpdateLabels();
  FillLists();
}

void CBuySellDlg::SellDraggedAll() {
  if (!m_pDoc || m_nDragItem < 0) return;
  QTreeWidgetItem* item = m_ui->carriedList->topLevelItem(m_nDragItem);
  if (!item) return;
  vtrix::SellDraggedAll(*m_pDoc, vtrix::FindDrugFirst(*m_pDoc, item->text(0).toStdString()));
  vtrix::ui::RemoveReportRow(m_ui->carriedList, item);
  UpdateLabels();
}

bool CBuySellDlg::eventFilter(QObject* watched, QEvent* event) {
  QTreeWidget* list = nullptr;
  if (watched == m_ui->forSaleList->viewport())
    list = m_ui->forSaleList;
  else if (watched == m_ui->carriedList->viewport())
    list = m_ui->carriedList;
  if (!list) return QDialog::eventFilter(watched, event);

  auto* viewport = static_cast<QWidget*>(watched);
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() == Qt::LeftButton) {
        m_pPressList = list;
        m_ptPress = mouse->position().toPoint();
      }
      break;   // the list selects the row as usual
    }
    case QEvent::MouseMove: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      const QPoint here = viewport->mapTo(this, mouse->position().toPoint());
      if (m_nDragSource != 0) {
        OnMouseMove(here);
        return true;
      }
      // Example: with a start-drag distance of 10, a press at (5, 5) and a move to (12, 9) give a
      // Manhattan length of 7 + 4 = 11, so the drag starts.
      if (m_pPressList == list && (mouse->buttons() & Qt::LeftButton) &&
          (mouse->position().toPoint() - m_ptPress).manhattanLength() >=
              QApplication::startDragDistance()) {
        QTreeWidgetItem* item = list->itemAt(m_ptPress);
        // The press is used up even when no row lay under it, so it cannot start a drag later. In
        // that case the move goes on to the list.
        m_pPressList = nullptr;
        if (!item) break;
        const int row = list->indexOfTopLevelItem(item);
        if (list == m_ui->forSaleList)
          OnBeginDragForSale(row);
        else
          OnBeginDragCarried(row);
        OnMouseMove(here);
        return true;
      }
      break;
    }
    case QEvent::MouseButtonRelease: {
      m_pPressList = nullptr;
      if (m_nDragSource != 0) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        OnLButtonUp(viewport->mapTo(this, mouse->position().toPoint()));
      }
      break;   // the list still ends its own press
    }
    default:
      break;
  }
  return QDialog::eventFilter(watched, event);
}

void CBuySellDlg::mouseMoveEvent(QMouseEvent* event) {
  // Events sent to the dialog itself already carry its coordinates, so they go to the drag
  // handlers unchanged; without a drag both handlers do nothing.
  OnMouseMove(event->position().toPoint());
  QDialog::mouseMoveEvent(event);
}

void CBuySellDlg::mouseReleaseEvent(QMouseEvent* event) {
  OnLButtonUp(event->position().toPoint());
  QDialog::mouseReleaseEvent(event);
}
