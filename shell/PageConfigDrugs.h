#pragma once
// The Options sheet's "Drugs" page: one row of the drug table at a time, chosen in the
// "Drug #1" to "Drug #12" list. Switching rows stores the shown row first.
#include <memory>

#include "PageConfigPage.h"
#include "PreferencesEdit.h"

namespace Ui {
class CPageConfigDrugs;
}
class QLineEdit;
class QListWidget;
class QCheckBox;

class CPageConfigDrugs : public CConfigPage {
  Q_OBJECT

 public:
  // Edits values.m_arrDrugs, which must outlive the page.
  explicit CPageConfigDrugs(vtrix::PreferencesEdit& values, QWidget* parent = nullptr);
  ~CPageConfigDrugs() override;

  bool OnKillActive() override;
  void OnSetActive() override;

  int ShownRow() const { return m_nCurrentDrug; }

  // The controls, for the sheet's tests.
  QListWidget* DrugList() const;
  QLineEdit* NameEdit() const;
  QLineEdit* MinPriceEdit() const;
  QLineEdit* MaxPriceEdit() const;
  QCheckBox* CheapCheck() const;
  QCheckBox* ExpensiveCheck() const;
  QLineEdit* CheapStrEdit() const;

 private:
  void OnSelchangeDrugList(int row);
  void ShowRow(int row);
  // Stores the controls into the shown row; reports a refused entry to the player.
  bool StoreShownRow();

  std::unique_ptr<Ui::CPageConfigDrugs> m_ui;
  vtrix::PreferencesEdit& m_values;
  vtrix::ui::PageBinding<vtrix::DrugPreference> m_controls;
  int m_nCurrentDrug = 0;
};
