#pragma once
// What the two district pickers (CNewGameDlg, CJetDlg) share: a list of the document's
// districts in number order with the first row chosen, where Enter or a double click on a row
// confirms as the dialog's own button does. Without a document the list stays empty.
#include <QListWidget>

#include "InitOnShowDialog.h"

class CVTrixDoc;

class CDistrictPickerDlg : public CInitOnShowDialog {
 protected:
  CDistrictPickerDlg(const CVTrixDoc* doc, QWidget* parent);

  // The list the districts go into; once, after the layout is set up.
  void BindList(QListWidget* list);
  // Every district but `skip` (-1: none), by name in number order; the first row chosen and
  // the list given the focus.
  void ListDistricts(int skip);

  const CVTrixDoc* m_pDoc;
  QListWidget* m_pList = nullptr;
};
