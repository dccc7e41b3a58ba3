/*
 * Runs the gun shop on the document. OnInitDialog calls OpenGunShop before setting the columns and
 * doing the first fill. FillLists then shows guns on sale with price, space and damage, and guns
 * carried with price and count. Buy, Sell and Drop act on the selected row; after each change,
 * UpdateButtons asks the engine again whether buying and selling are open. A buy takes no amount
 * and refills both lists, while Sell and Drop ask an amount and edit only the carried row.
 */
#include "GunShopDlg.h"

#include <QPushButton>
#include <QTreeWidget>

#include <optional>

#include "AmountDlg.h"
#include "DrugTrade.h"
#include "GunShop.h"
#include "Modal.h"
#include "ReportList.h"
#include "VTrixDoc.h"
#include "ui_GunShopDlg.h"

using vtrix::ui::AddReportRow;
using vtrix::ui::FromUtf8;
using vtrix::ui::SetReportColumns;

CGunShopDlg::CGunShopDlg(CVTrixDoc* doc, QWidget* parent)
    : CInitOnShowDialog(parent), m_ui(std::make_unique<Ui::CGunShopDlg>()), m_pDoc(doc) {
  m_ui->setupUi(this);
  connect(m_ui->doneButton, &QPushButton::clicked, this, &CGunShopDlg::accept);
  connect(m_ui->buyButton, &QPushButton::clicked, this, &CGunShopDlg::OnBuy);
  connect(m_ui->sellButton, &QPushButton::clicked, this, &CGunShopDlg::OnSell);
  connect(m_ui->dropButton, &QPushButton::clicked, this, &CGunShopDlg::OnDrop);
}

CGunShopDlg::~CGunShopDlg() = default;

QTreeWidget* CGunShopDlg::ForSaleList() const { return m_ui->forSaleList; }
QTreeWidget* CGunShopDlg::CarriedList() const { return m_ui->carriedList; }

void CGunShopDlg::OnInitDialog() {
  if (m_pDoc) vtrix::OpenGunShop(*m_pDoc);
  SetReportColumns(m_ui->forSaleList, {{QT_TRANSLATE_NOOP("vtrix::ui::ReportList", "Name"), Qt::AlignLeft},
                                        {QT_TRANSLATE_NOOP("vtrix::ui::ReportList", "Price"), Qt::AlignRight},
                                        {QT_TRANSLATE_NOOP("vtrix::ui::ReportList", "S"), Qt::AlignHCenter,
                                         QT_TRANSLATE_NOOP("vtrix::ui::ReportList", "Space: the room it takes in your coat")},
                                        {QT_TRANSLATE_NOOP("vtrix::ui::ReportList", "D"), Qt::AlignHCenter,
                                         QT_TRANSLATE_NOOP("vtrix::ui::ReportList", "Damage: how hard it hits in a fight")}});
  SetReportColumns(m_ui->carriedList, {{QT_TRANSLATE_NOOP("vtrix::ui::ReportList", "Name"), Qt::AlignLeft},
                                       {QT_TRANSLATE_NOOP("vtrix::ui::ReportList", "Price"), Qt::AlignRight},
                                       {QT_TRANSLATE_NOOP("vtrix::ui::ReportList", "#"), Qt::AlignHCenter,
                                        QT_TRANSLATE_NOOP("vtrix::ui::ReportList", "How many you carry")}});
  UpdateLabels();
  FillLists();
  UpdateButtons();
  // From the keyboard: the guns on sale first, then the carried ones, then the buttons.
  setTabOrder(m_ui->forSaleList, m_ui->carriedList);
  setTabOrder(m_ui->carriedList, m_ui->doneButton);
  m_ui->forSaleList->setFocus();
}

void CGunShopDlg::UpdateLabels() {
  if (!m_pDoc) return;
  m_strCash = FromUtf8(vtrix::CashLabel(*m_pDoc));
  m_strCoat = FromUtf8(vtrix::CoatLabel(*m_pDoc));
  m_ui->cashLabel->setText(m_strCash);
  m_ui->coatLabel->setText(m_strCoat);
}

void CGunShopDlg::FillLists() {
  m_ui->forSaleList->clear();
  m_ui->carriedList->clear();
  // Both lists are cleared before the document check, so without a document they stay empty.
  if (!m_pDoc) return;
  for (const vtrix::GunRow& row : vtrix::GunsForSaleRows(*m_pDoc))
    AddReportRow(m_ui->forSaleList, {row.name, row.price, row.space, row.damage});
  for (const vtrix::GunRow& row : vtrix::CarriedGunRows(*m_pDoc))
    AddReportRow(m_ui->carriedList, {row.name, row.price, row.qty});
  vtrix::ui::FitReportColumns(m_ui->forSaleList);
  vtrix::ui::FitReportColumns(m_ui->carriedList);
}

void CGunShopDlg::UpdateButtons() {
  if (!m_pDoc) return;
  // Sell and Drop share one test, so they are always enabled or disabled together.
  const bool canSell = vtrix::CanSellGuns(*m_pDoc);
  m_ui->sellButton->setEnabled(canSell);
  m_ui->dropButton->setEnabled(canSell);
  m_ui->buyButton->setEnabled(vtrix::CanBuyGun(*m_pDoc));
}

// The gun is found by the name in column 0 of the first selected row; item is written only when a
// row is selected.
int CGunShopDlg::SelectedGun(QTreeWidget* list, QTreeWidgetItem** item) const {
  if (!m_pDoc) return -1;
  const QList<QTreeWidgetItem*> selected = list->selectedItems();
  if (selected.isEmpty()) return -1;
  if (item) *item = selected.front();
  return vtrix::FindGun(*m_pDoc, selected.front()->text(0).toStdString());
}

void CGunShopDlg::OnBuy() {
  const int gun = SelectedGun(m_ui->forSaleList, nullptr);
  if (gun < 0) return;
  const vtrix::GunPurchase purchase = vtrix::BuyGun(*m_pDoc, gun);
  // The refusal and the purchase are checked apart. A message with text is shown even when bought
  // is set, and the lists change only when it is.
  if (!purchase.refusal.empty()) vtrix::ui::ShowMessage(this, FromUtf8(purchase.refusal));
  if (!purchase.bought) return;
  UpdateLabels();
  FillLists();
  UpdateButtons();
}

// Column 2 of the carried list is the count: left 2 writes 2 there, and left 0 or less removes the
// row. The labels and buttons are refreshed after either case.
void CGunShopDlg::ShowGunsLeft(QTreeWidgetItem* item, int left) {
  if (left > 0)
    item->setText(2, QString::number(left));
  else
    vtrix::ui::RemoveReportRow(m_ui->carriedList, item);
  UpdateLabels();
  UpdateButtons();
}

void CGunShopDlg::OnSell() {
  QTreeWidgetItem* item = nullptr;
  const int gun = SelectedGun(m_ui->carriedList, &item);
  if (gun < 0) return;
  // Unlike the drug market, selling guns asks through AskAmount. A cancelled prompt changes
  // nothing.
  const std::optional<int> n = AskAmount(this, vtrix::SellGunsQuestion(*m_pDoc, gun));
  if (!n) return;
  ShowGunsLeft(item, vtrix::SellGuns(*m_pDoc, gun, *n));
}

void CGunShopDlg::OnDrop() {
  QTreeWidgetItem* item = nullptr;
  const int gun = SelectedGun(m_ui->carriedList, &item);
  if (gun < 0) return;
  // Drop follows the same path as Sell, using the engine's drop question and its count of guns
  // left.
  const std::optional<int> n = AskAmount(this, vtrix::DropGunsQuestion(*m_pDoc, gun));
  if (!n) return;
  ShowGunsLeft(item, vtrix::DropGuns(*m_pDoc, gun, *n));
}
