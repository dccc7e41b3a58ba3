// The Options sheet over a document and an in-memory profile, answered through the modal seam.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Answering.h"
#include "OptionsSheet.h"
#include "PageConfigCops.h"
#include "PageConfigDrugs.h"
#include "PageConfigGame.h"
#include "PreferenceControls.h"
#include "Preferences.h"
#include "PreferencesEdit.h"
#include "Profile.h"
#include "RandomRange.h"
#include "VTrixDoc.h"

namespace {

// Indices of the sheet's tabs, used with setCurrentIndex and currentIndex.
enum Tab { kDrugs = 0, kCops = 1, kGame = 2 };

// Runs File "Options..." on doc; play acts on the shown sheet and ends it with OK or Cancel.
// Every message box the sheet shows is recorded in messages.
class OptionsSheet : public vtrix_ui_test::Answering {
 protected:
  // The handler is registered before RunOptionsSheet opens the sheet. dynamic_cast on a reference
  // throws std::bad_cast if the dialog is not a COptionsSheet. The sheet's result after play is
  // handed back as the dialog's answer.
  bool Run(CVTrixDoc& doc, const std::function<void(COptionsSheet&)>& play) {
    OnDialog("OptionsSheet", [&play](QDialog& dialog) {
      auto& sheet = dynamic_cast<COptionsSheet&>(dialog);
      play(sheet);
      return sheet.result();
    });
    return RunOptionsSheet(nullptr, doc);
  }
};

// Compares every field of every drug pairwise; the scoped trace names the drug index on a failure.
void ExpectSameDrugs(const CVTrixDoc& a, const CVTrixDoc& b) {
  for (int i = 0; i < kNumDrugs; ++i) {
    SCOPED_TRACE("drug " + std::to_string(i));
    EXPECT_EQ(a.m_arrDrugs[i].Name, b.m_arrDrugs[i].Name);
    EXPECT_EQ(a.m_arrDrugs[i].MinPrice, b.m_arrDrugs[i].MinPrice);
    EXPECT_EQ(a.m_arrDrugs[i].MaxPrice, b.m_arrDrugs[i].MaxPrice);
    EXPECT_EQ(a.m_arrDrugs[i].Cheap, b.m_arrDrugs[i].Cheap);
    EXPECT_EQ(a.m_arrDrugs[i].Expensive, b.m_arrDrugs[i].Expensive);
    EXPECT_EQ(a.m_arrDrugs[i].CheapStr, b.m_arrDrugs[i].CheapStr);
  }
}

void ExpectSameSettings(const CVTrixDoc& a, const CVTrixDoc& b) {
  ExpectSameDrugs(a, b);
  // Each table row carries a member pointer and its entry name, so every number preference is
  // compared without listing them.
  for (const vtrix::NumberPreference& row : vtrix::kNumberPreferences)
    EXPECT_EQ(a.*row.member, b.*row.member) << row.entry;
}

// Each preference of the table is shown by one control on its page, showing the document's
// value (a flag by a check box); an edit that must hold a number lets only digits in.
TEST_F(OptionsSheet, EveryPreferenceIsShownOnItsPageByAControlOfItsKind) {
  CVTrixDoc doc;
  doc.m_nJailCard = 42;
  doc.m_bMaxDragDrop = 0;
  doc.m_arrDrugs[0].Expensive = 7;
  // The sheet is built from a PreferencesEdit snapshot of doc, not from doc itself.
  COptionsSheet sheet(vtrix::PreferencesEdit::FromDocument(doc));
  const auto expectShows = [](QWidget* page, const vtrix::ui::PreferenceControl& c, bool flag,
                              const std::string& text, int value) {
    SCOPED_TRACE(c.control);
    QWidget* widget = page->findChild<QWidget*>(QString::fromLatin1(c.control));
    ASSERT_NE(widget, nullptr);
    // A flag shows as a check box, checked whenever the value is non-zero.
    if (flag) {
      auto* check = qobject_cast<QCheckBox*>(widget);
      ASSERT_NE(check, nullptr);
      EXPECT_EQ(check->isChecked(), value != 0);
      return;
    }
    auto* edit = qobject_cast<QLineEdit*>(widget);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text().toStdString(), text);
    // Inserting "1", "x" and "-" one at a time passes each through the edit's validator. A
    // digits-only edit keeps "1"; any other edit keeps "1x-".
    edit->clear();
    for (const char* typed : {"1", "x", "-"}) edit->insert(QString::fromLatin1(typed));
    EXPECT_EQ(edit->text(), c.digitsOnly ? QStringLiteral("1") : QStringLiteral("1x-"));
  };
  std::vector<const vtrix::NumberPreference*> shown;
  const auto showNumbers = [&](QWidget* page, const auto& controls) {
    for (const vtrix::ui::PreferenceControl& c : controls) {
      const vtrix::NumberPreference* row = vtrix::FindNumberPreference(c.entry);
      ASSERT_NE(row, nullptr) << c.entry;
      shown.push_back(row);
      // A preference counts as a flag exactly when its range is 0 to 1. Every other number must
      // have a digits-only edit.
      const bool flag = row->lo == 0 && row->hi == 1;
      EXPECT_TRUE(c.digitsOnly || flag) << c.entry;
      expectShows(page, c, flag, std::to_string(doc.*row->member), doc.*row->member);
    }
  };
  showNumbers(sheet.CopsPage(), vtrix::ui::kCopsControls);
  showNumbers(sheet.GamePage(), vtrix::ui::kGameControls);
  std::vector<const vtrix::NumberPreference*> rows;
  for (const vtrix::NumberPreference& row : vtrix::kNumberPreferences) rows.push_back(&row);
  // shown is sorted by address to match rows, which is filled in table order. A missing or doubled
  // control then fails the comparison.
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(shown, rows) << "every number preference has one control";

  const DrugType& drug = doc.m_arrDrugs[0];
  std::vector<const vtrix::DrugPreference*> drugShown;
  for (const vtrix::ui::PreferenceControl& c : vtrix::ui::kDrugControls) {
    const vtrix::DrugPreference* row = vtrix::FindDrugPreference(c.entry);
    ASSERT_NE(row, nullptr) << c.entry;
    drugShown.push_back(row);
    // A drug row maps to either a number member or a text member. A text row shows its string; a
    // number row shows its decimal, and its value is taken as 0 for text rows.
    const int value = row->number ? drug.*row->number : 0;
    // Among the drug numbers, only Cheap and Expensive are flags.
    const bool flag = row->number == &DrugType::Cheap || row->number == &DrugType::Expensive;
    expectShows(sheet.DrugsPage(), c, flag, row->text ? drug.*row->text : std::to_string(value), value);
  }
  std::vector<const vtrix::DrugPreference*> drugRows;
  for (const vtrix::DrugPreference& row : vtrix::kDrugPreferences) drugRows.push_back(&row);
  std::sort(drugShown.begin(), drugShown.end());
  EXPECT_EQ(drugShown, drugRows) << "every entry of a drug row has one control";
}

TEST_F(OptionsSheet, OkWithoutAChangeWritesEveryPreferenceAsTheDocumentHoldsIt) {
  MemoryProfile profile;
  CVTrixDoc doc(&profile);
  // Values the running game holds that are not yet in the profile.
  doc.m_nCopDamage = 7;
  doc.m_arrDrugs[3].Name = "Tar";

  EXPECT_TRUE(Run(doc, [](COptionsSheet& sheet) { sheet.OkButton()->click(); }));
  EXPECT_TRUE(messages.empty());

  for (int i = 0; i < kNumDrugs; ++i) {
    const std::string section = "Preferences\\Drugs\\Drug" + std::to_string(i);
    for (const char* entry : {"Name", "MinPrice", "MaxPrice", "Cheap", "Expensive", "CheapStr"})
      EXPECT_TRUE(profile.Has(section, entry)) << section << ' ' << entry;
  }
  for (const char* entry :
       {"EscapeProb", "DeputyEscape", "HitProb", "DeputyHit", "Damage", "Toughness", "DropProb", "JailCard"})
    EXPECT_TRUE(profile.Has("Preferences\\Cops", entry)) << entry;
  for (const char* entry : {"ShowMessages", "MaxDragDrop", "LoanMultiplier", "MinLoanAmount"})
    EXPECT_TRUE(profile.Has("Preferences", entry)) << entry;

  // A new document read from the same profile must hold every setting the running one had.
  CVTrixDoc next(&profile);
  ExpectSameSettings(next, doc);
  EXPECT_EQ(next.m_nCopDamage, 7);
  EXPECT_EQ(next.m_arrDrugs[3].Name, "Tar");
}

TEST_F(OptionsSheet, AnEditedNameSurvivesARowSwitchAndCancelDropsEveryEdit) {
  MemoryProfile profile;
  CVTrixDoc doc(&profile);
  // A default document with no profile, the baseline the cancelled document must still equal.
  CVTrixDoc untouched;

  const bool confirmed = Run(doc, [](COptionsSheet& sheet) {
    CPageConfigDrugs& drugs = *sheet.DrugsPage();
    EXPECT_EQ(drugs.DrugList()->count(), kNumDrugs);
    EXPECT_EQ(drugs.DrugList()->item(0)->text(), "Drug #1");
    EXPECT_EQ(drugs.DrugList()->item(11)->text(), "Drug #12");
    EXPECT_EQ(drugs.NameEdit()->text(), "Acid");

    // The typed name survives leaving row 2 for row 6 and coming back: it reads "Resin", not
    // "Hashish".
    drugs.DrugList()->setCurrentRow(2);  // Drug #3
    EXPECT_EQ(drugs.NameEdit()->text(), "Hashish");
    drugs.NameEdit()->setText("Resin");
    drugs.DrugList()->setCurrentRow(6);  // Drug #7
    EXPECT_EQ(drugs.NameEdit()->text(), "Special K");
    // A row's texts are shown from their beginning: an announcement longer than its box is cut
    // at its end, not its start.
    for (QLineEdit* edit : {drugs.NameEdit(), drugs.CheapStrEdit()})
      EXPECT_EQ(edit->cursorPosition(), 0) << edit->text().toStdString();
    drugs.DrugList()->setCurrentRow(2);
    EXPECT_EQ(drugs.NameEdit()->text(), "Resin");

    sheet.Tabs()->setCurrentIndex(kCops);
    sheet.CopsPage()->Edit("HitProb")->setText("99");
    sheet.Tabs()->setCurrentIndex(kGame);
    sheet.GamePage()->ShowMessagesCheck()->setChecked(false);
    sheet.CancelButton()->click();
  });
  EXPECT_FALSE(confirmed);
  EXPECT_TRUE(messages.empty());
  ExpectSameSettings(doc, untouched);
  // Cancel writes nothing at all to the profile.
  EXPECT_EQ(profile.Size(), 0u);
}

TEST_F(OptionsSheet, ChangesOnEveryPageReachTheDocumentTheProfileAndTheNextRun) {
  MemoryProfile profile;
  CVTrixDoc doc(&profile);

  const bool confirmed = Run(doc, [](COptionsSheet& sheet) {
    sheet.Tabs()->setCurrentIndex(kCops);
    sheet.CopsPage()->Edit("EscapeProb")->setText("55");
    sheet.CopsPage()->Edit("JailCard")->setText("100");
    sheet.Tabs()->setCurrentIndex(kGame);
    CPageConfigGame& game = *sheet.GamePage();
    game.ShowMessagesCheck()->setChecked(false);
    game.MaxDragDropCheck()->setChecked(false);
    game.LoanMultiplierEdit()->setText("0");
    game.MinLoanAmountEdit()->setText("0");
    // Back to the drugs; the row edited is still shown when OK is pressed.
    sheet.Tabs()->setCurrentIndex(kDrugs);
    CPageConfigDrugs& drugs = *sheet.DrugsPage();
    drugs.DrugList()->setCurrentRow(4);  // Drug #5
    drugs.MinPriceEdit()->setText("7");
    drugs.MaxPriceEdit()->setText("9");
    drugs.CheapCheck()->setChecked(false);
    drugs.ExpensiveCheck()->setChecked(true);
    drugs.CheapStrEdit()->setText("");
    sheet.OkButton()->click();
  });
  ASSERT_TRUE(confirmed);
  EXPECT_TRUE(messages.empty());

  const auto expectEdited = [](const CVTrixDoc& seen) {
    // Row 4's name was not edited, so it keeps its default.
    EXPECT_EQ(seen.m_arrDrugs[4].Name, "Ecstasy");
    EXPECT_EQ(seen.m_arrDrugs[4].MinPrice, 7);
    EXPECT_EQ(seen.m_arrDrugs[4].MaxPrice, 9);
    EXPECT_EQ(seen.m_arrDrugs[4].Cheap, 0);
    EXPECT_EQ(seen.m_arrDrugs[4].Expensive, 1);
    EXPECT_EQ(seen.m_arrDrugs[4].CheapStr, "");
    EXPECT_EQ(seen.m_nEscapeProb, 55);
    EXPECT_EQ(seen.m_nJailCard, 100);
    // Deputy escape was not edited and keeps its default of 2.
    EXPECT_EQ(seen.m_nDeputyEscape, 2);
    EXPECT_EQ(seen.m_bShowMessages, 0);
    EXPECT_EQ(seen.m_bMaxDragDrop, 0);
    EXPECT_EQ(seen.m_nLoanMultiplier, 0);
    EXPECT_EQ(seen.m_nMinLoanAmount, 0);
  };
  {
    SCOPED_TRACE("running document");
    expectEdited(doc);
  }
  {
    SCOPED_TRACE("next run");
    // A document read fresh from the profile must see the same values as the running one.
    expectEdited(CVTrixDoc(&profile));
  }
}

TEST_F(OptionsSheet, APoliceValueOutsideItsRangeHoldsTheSheetOpen) {
  struct Case {
    const char* field;
    const char* text;
    const char* refusal;  // null: accepted
  };
  const Case cases[] = {
      {"Damage", "11", "Please enter a whole number between 1 and 10."},
      {"Damage", "0", "Please enter a whole number between 1 and 10."},
      {"Damage", "10", nullptr},
      {"Damage", "1", nullptr},
      {"DeputyEscape", "9", "Please enter a whole number between 1 and 8."},
      {"DeputyEscape", "8", nullptr},
      {"JailCard", "", "Please enter a whole number."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("value \"") + c.text + '"');
    MemoryProfile profile;
    CVTrixDoc doc(&profile);
    messages.clear();
    const bool confirmed = Run(doc, [&](COptionsSheet& sheet) {
      sheet.Tabs()->setCurrentIndex(kCops);
      QLineEdit* edit = sheet.CopsPage()->Edit(c.field);
      edit->setText(c.text);
      sheet.OkButton()->click();
      // An accepted value ends the sheet with OK. A refused one must leave the sheet open with
      // focus on the bad edit, and is then cancelled so Run returns.
      if (!c.refusal) return;
      EXPECT_TRUE(sheet.isVisible());
      EXPECT_EQ(sheet.focusWidget(), edit);
      sheet.CancelButton()->click();
    });
    if (c.refusal) {
      EXPECT_FALSE(confirmed);
      ASSERT_EQ(messages.size(), 1u);
      EXPECT_EQ(messages[0], c.refusal);
      // The refused sheet is then cancelled, so nothing reaches the profile.
      EXPECT_EQ(profile.Size(), 0u);
    } else {
      EXPECT_TRUE(confirmed);
      EXPECT_TRUE(messages.empty());
      vtrix::PreferencesEdit seen = vtrix::PreferencesEdit::FromDocument(doc);
      // Reads the value back through PreferencesEdit and compares it with the typed text as a
      // number.
      EXPECT_EQ(seen.Value(*vtrix::FindNumberPreference(c.field)), std::stoi(c.text));
    }
  }
}

TEST_F(OptionsSheet, TheCopsPageCannotBeLeftUntilEveryValueIsInRange) {
  MemoryProfile profile;
  CVTrixDoc doc(&profile);
  const bool confirmed = Run(doc, [&](COptionsSheet& sheet) {
    sheet.Tabs()->setCurrentIndex(kCops);
    CPageConfigCops& cops = *sheet.CopsPage();
    cops.Edit("EscapeProb")->setText("500");
    cops.Edit("Damage")->setText("0");

    // The damage is checked first, although it is shown last.
    sheet.Tabs()->setCurrentIndex(kGame);
    // The tab switch is refused: the Cops page stays current with focus on Damage, after the 1 to
    // 10 message.
    EXPECT_EQ(sheet.Tabs()->currentIndex(), kCops);
    EXPECT_EQ(sheet.focusWidget(), cops.Edit("Damage"));

    cops.Edit("Damage")->setText("3");
    sheet.Tabs()->setCurrentIndex(kDrugs);
    EXPECT_EQ(sheet.Tabs()->currentIndex(), kCops);
    // With Damage fixed, the next switch is refused over the escape chance, after the 1 to 100
    // message.
    EXPECT_EQ(sheet.focusWidget(), cops.Edit("EscapeProb"));

    cops.Edit("EscapeProb")->setText("50");
    sheet.Tabs()->setCurrentIndex(kGame);
    EXPECT_EQ(sheet.Tabs()->currentIndex(), kGame);
    sheet.OkButton()->click();
  });
  EXPECT_TRUE(confirmed);
  // Exactly one message per refused switch. The final OK raises none.
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0], "Please enter a whole number between 1 and 10.");
  EXPECT_EQ(messages[1], "Please enter a whole number between 1 and 100.");
  EXPECT_EQ(doc.m_nCopDamage, 3);
  EXPECT_EQ(doc.m_nEscapeProb, 50);
}

TEST_F(OptionsSheet, TheMinimumPriceTakesDigitsOnlyAndTheMaximumPriceIsCheckedAsANumber) {
  MemoryProfile profile;
  CVTrixDoc doc(&profile);
  const bool confirmed = Run(doc, [&](COptionsSheet& sheet) {
    CPageConfigDrugs& drugs = *sheet.DrugsPage();
    drugs.MinPriceEdit()->clear();
    drugs.MinPriceEdit()->insert("12");
    drugs.MinPriceEdit()->insert("a");
    drugs.MinPriceEdit()->insert("-");
    // The minimum's validator drops "a" and "-".
    EXPECT_EQ(drugs.MinPriceEdit()->text(), "12");
    drugs.MaxPriceEdit()->clear();
    drugs.MaxPriceEdit()->insert("3x");
    // The maximum has no validator, so "3x" stays until the row is read.
    EXPECT_EQ(drugs.MaxPriceEdit()->text(), "3x");
    drugs.CheapStrEdit()->setText("kept");
    drugs.NameEdit()->setText("lost");

    // A row switch reports the bad price and goes on; the entries read before the price are
    // kept, the later ones are not.
    drugs.DrugList()->setCurrentRow(1);
    EXPECT_EQ(drugs.NameEdit()->text(), "Cocaine");
    drugs.DrugList()->setCurrentRow(0);
    // Back on row 0, CheapStr shows "kept", while both prices and the name show the row's earlier
    // values: 4400, 1000 and "Acid".
    EXPECT_EQ(drugs.CheapStrEdit()->text(), "kept");
    EXPECT_EQ(drugs.MaxPriceEdit()->text(), "4400");
    EXPECT_EQ(drugs.MinPriceEdit()->text(), "1000");
    EXPECT_EQ(drugs.NameEdit()->text(), "Acid");

    // OK refuses the page while the bad price is shown.
    drugs.MaxPriceEdit()->setText("3x");
    sheet.OkButton()->click();
    EXPECT_TRUE(sheet.isVisible());
    // OK leaves the sheet open, with focus on the maximum price.
    EXPECT_EQ(sheet.focusWidget(), drugs.MaxPriceEdit());
    // A negative maximum is a whole number and is taken.
    drugs.MaxPriceEdit()->setText("-5");
    sheet.OkButton()->click();
  });
  EXPECT_TRUE(confirmed);
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0], "Please enter a whole number.");
  EXPECT_EQ(messages[1], "Please enter a whole number.");
  // The negative maximum and the kept announcement both reach the document.
  EXPECT_EQ(doc.m_arrDrugs[0].MaxPrice, -5);
  EXPECT_EQ(doc.m_arrDrugs[0].CheapStr, "kept");
}

// Drug tables the sheet lets the player make that no sensible player would: the game must go
// on with each of them.
TEST_F(OptionsSheet, ANonsenseDrugTableKeepsTheGameRunning) {
  struct Table {
    const char* what;
    std::function<void(CPageConfigDrugs&, int row)> edit;
  };
  const Table tables[] = {
      {"every price 0",
       [](CPageConfigDrugs& d, int) {
         d.MinPriceEdit()->setText("0");
         d.MaxPriceEdit()->setText("0");
       }},
      {"minimum above maximum",
       [](CPageConfigDrugs& d, int row) {
         // The minimum differs on every row (5000, 5001, ...) and always lies above the maximum of
         // 10.
         d.MinPriceEdit()->setText(QString::number(5000 + row));
         d.MaxPriceEdit()->setText("10");
       }},
      {"every flag cleared, empty names",
       [](CPageConfigDrugs& d, int) {
         d.CheapCheck()->setChecked(false);
         d.ExpensiveCheck()->setChecked(false);
         d.NameEdit()->setText("");
       }},
      {"one name for all, every flag set, negative maximum",
       [](CPageConfigDrugs& d, int) {
         d.NameEdit()->setText("Same");
         d.CheapCheck()->setChecked(true);
         d.ExpensiveCheck()->setChecked(true);
         d.CheapStrEdit()->setText("");
         d.MinPriceEdit()->setText("0");
         d.MaxPriceEdit()->setText("-5");
       }},
  };
  for (const Table& t : tables) {
    SCOPED_TRACE(t.what);
    MemoryProfile profile;
    CVTrixDoc doc(&profile);
    messages.clear();
    ASSERT_TRUE(Run(doc, [&](COptionsSheet& sheet) {
      CPageConfigDrugs& drugs = *sheet.DrugsPage();
      // Each row is selected before it is edited, so every row of the table gets the nonsense
      // values. OK then saves them all.
      for (int row = 0; row < kNumDrugs; ++row) {
        drugs.DrugList()->setCurrentRow(row);
        t.edit(drugs, row);
      }
      sheet.OkButton()->click();
    }));
    // None of these tables is refused.
    ASSERT_TRUE(messages.empty());

    for (unsigned seed : {1u, 2u, 77u}) {
      SeedRandom(seed);
      doc.NewGame();
      // Jets to (day * 3 + 1) modulo the district count, starting with district 1, for up to 12
      // days or until the player dies. Each seed must get past day 1.
      for (int day = 0; day < 12 && doc.m_nHealth > 0; ++day) doc.Jet((day * 3 + 1) % kNumDistricts);
      EXPECT_GT(doc.m_nDay, 1);
    }
  }
}

}  // namespace

// The menu commands of the main window, over a settings file of the test's own.
#include "AboutSheet.h"
#include "ScreenFixture.h"

namespace vtrix_ui_test {
namespace {

using SheetCommands = Screen;

// The menu command edits drug 12 and the loan multiplier. Both reach the running document and the
// fixture's settings file, while drug 3 keeps its default "Hashish" in the next run.
TEST_F(SheetCommands, OptionsFromTheMenuReachTheSettingsFileAndTheNextRun) {
  OnDialog("OptionsSheet", [](QDialog& d) {
    auto& sheet = dynamic_cast<COptionsSheet&>(d);
    sheet.DrugsPage()->DrugList()->setCurrentRow(11);
    sheet.DrugsPage()->NameEdit()->setText("Grass");
    sheet.Tabs()->setCurrentIndex(kGame);
    sheet.GamePage()->LoanMultiplierEdit()->setText("9");
    sheet.OkButton()->click();
    return sheet.result();
  });
  frame.m_actOptions->trigger();
  EXPECT_EQ(doc.m_arrDrugs[11].Name, "Grass");
  EXPECT_EQ(doc.m_nLoanMultiplier, 9);
  EXPECT_TRUE(messages.empty());

  CVTrixDoc next(&m_profile);
  EXPECT_EQ(next.m_arrDrugs[11].Name, "Grass");
  EXPECT_EQ(next.m_nLoanMultiplier, 9);
  EXPECT_EQ(next.m_arrDrugs[2].Name, "Hashish");
}

TEST_F(SheetCommands, AboutFromTheMenuOpensTheAboutSheet) {
  // The handler accepts the sheet so the menu command returns.
  OnDialog("AboutSheet", [](QDialog& d) {
    d.accept();
    return d.result();
  });
  frame.m_actAbout->trigger();
}

}  // namespace
}  // namespace vtrix_ui_test
