/*
 * BindList has to come before ListDistricts, which writes into m_pList. ListDistricts only adds
 * rows and never clears the list. When a district is skipped, rows past it no longer match
 * district numbers by index.
 */
#include "DistrictPicker.h"

#include "ShownNames.h"
#include "VTrixDoc.h"

CDistrictPickerDlg::CDistrictPickerDlg(const CVTrixDoc* doc, QWidget* parent)
    : CInitOnShowDialog(parent), m_pDoc(doc) {}

void CDistrictPickerDlg::BindList(QListWidget* list) {
  m_pList = list;
  // As tall as its districts: the dialog keeps that size.
  m_pList->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
  connect(m_pList, &QListWidget::itemActivated, this, &QDialog::accept);
}

void CDistrictPickerDlg::ListDistricts(int skip) {
  if (m_pDoc) {
    for (int d = 0; d < kNumDistricts; ++d) {
      if (d == skip) continue;
      m_pList->addItem(QString::fromStdString(vtrix::ShownDistrictName(*m_pDoc, d)));
    }
    m_pList->setCurrentRow(0);
  }
  m_pList->setFocus();
}
