#pragma once
// The Options sheet: the Drugs, Cops and Game pages over a working copy of the preferences.
// Nothing reaches the document before OK; a page that refuses an entry holds the sheet open.
#include <QDialog>

#include "PreferencesEdit.h"

class CVTrixDoc;
class CConfigPage;
class CPageConfigCops;
class CPageConfigDrugs;
class CPageConfigGame;
class QPushButton;
class QTabWidget;

class COptionsSheet : public QDialog {
  Q_OBJECT

 public:
  explicit COptionsSheet(const vtrix::PreferencesEdit& values, QWidget* parent = nullptr);
  ~COptionsSheet() override;

  // The edited values; complete once the sheet has been accepted.
  const vtrix::PreferencesEdit& Values() const { return m_values; }

  // The shown page must give up its entries before the sheet closes with OK.
  void accept() override;

  QTabWidget* Tabs() const { return m_tabs; }
  CPageConfigDrugs* DrugsPage() const { return m_pDrugs; }
  CPageConfigCops* CopsPage() const { return m_pCops; }
  CPageConfigGame* GamePage() const { return m_pGame; }
  QPushButton* OkButton() const { return m_pOk; }
  QPushButton* CancelButton() const { return m_pCancel; }

 private:
  void OnTabChanged(int index);
  CConfigPage* Page(int index) const;

  vtrix::PreferencesEdit m_values;  // the pages edit this copy
  QTabWidget* m_tabs = nullptr;
  CPageConfigDrugs* m_pDrugs = nullptr;
  CPageConfigCops* m_pCops = nullptr;
  CPageConfigGame* m_pGame = nullptr;
  QPushButton* m_pOk = nullptr;
  QPushButton* m_pCancel = nullptr;
  int m_nActive = 0;
};

// File "Options...": shows the sheet over doc's preferences. On OK every value goes into doc
// and the profile (SavePreferences) and true is returned; the caller redraws. Cancel leaves
// both untouched.
bool RunOptionsSheet(QWidget* parent, CVTrixDoc& doc);
