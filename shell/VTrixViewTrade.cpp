// The main screen's trading commands: the drug market, the gun shop, the finances and the
// hospital. Each opens its dialog over the document and brings the screen up to date after.
#include "VTrixView.h"

#include "BuySellDlg.h"
#include "FinancesDlg.h"
#include "GunShopDlg.h"
#include "Hospital.h"
#include "Modal.h"
#include "VTrixDoc.h"

void CVTrixView::OnBuySell() {
  if (!m_pDoc) return;
  CBuySellDlg dialog(m_pDoc, this);
  dialog.m_bMaxOnDrop = m_pDoc->m_bMaxDragDrop != 0;
  vtrix::ui::ExecDialog(dialog);
  // A drop seen by the police can end in a chase the player does not survive.
  if (m_pSession->Today() == DayState::Dead)
    FinishGame();
  else
    RefreshScreen();
}

void CVTrixView::OnGuns() {
  if (!m_pDoc) return;
  CGunShopDlg dialog(m_pDoc, this);
  vtrix::ui::ExecDialog(dialog);
  RefreshScreen();
}

void CVTrixView::OnFinances() {
  if (!m_pDoc) return;
  CFinancesDlg dialog(m_pDoc, this);
  if (vtrix::ui::ExecDialog(dialog) == QDialog::Accepted) RefreshScreen();
}

void CVTrixView::OnHospital() {
  if (!m_pDoc) return;
  if (vtrix::VisitHospital(*m_pDoc)) RefreshScreen();
}
