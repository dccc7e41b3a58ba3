// The district pickers: what they list, what they return, and the start dialog's Exit.
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

#include "JetDlg.h"
#include "NewGameDlg.h"
#include "ScreenFixture.h"
#include "VTrixDoc.h"

namespace vtrix_ui_test {
namespace {

// Collects the texts of the dialog's "districtList" in row order, so each test can compare them
// with the document's districts.
QStringList Rows(QDialog& dialog) {
  QStringList rows;
  QListWidget* list = Child<QListWidget>(dialog, "districtList");
  for (int i = 0; i < list->count(); ++i) rows << list->item(i)->text();
  return rows;
}

TEST(NewGamePicker, ListsEveryDistrictInOrderWithTheFirstChosen) {
  CVTrixDoc doc;
  // Runs once with Exit offered and once without: only the cancel button's label may differ, while
  // the list and the chosen district stay the same.
  for (int offerExit : {0, 1}) {
    CNewGameDlg dialog(&doc);
    dialog.m_bOfferExit = offerExit;
    dialog.show();
    const QStringList rows = Rows(dialog);
    ASSERT_EQ(rows.size(), kNumDistricts);
    for (int d = 0; d < kNumDistricts; ++d) {
      EXPECT_EQ(rows[d].toStdString(), doc.m_arrDistricts[d].Name);
    }
    EXPECT_EQ(rows.front(), "Bronx");
    EXPECT_EQ(Child<QPushButton>(dialog, "cancelButton")->text(), offerExit ? "E&xit" : "&Cancel");
    // No row is picked before the click, so the first row, the Bronx, is what the dialog returns
    // as district 0.
    Click(dialog, "newGameButton");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_nDistrict, 0);
  }
}

TEST(NewGamePicker, WithoutADocumentItCannotBeConfirmed) {
  CNewGameDlg dialog(nullptr);
  dialog.show();
  Click(dialog, "newGameButton");
  // Without a document the confirm button leaves the dialog open.
  EXPECT_TRUE(dialog.isVisible());
}

TEST(JetPicker, NeverOffersTheCurrentDistrict) {
  CVTrixDoc doc;
  struct Case {
    int here;
    const char* first;
    const char* last;
  };
  // Removing district 0 starts the list at Ghetto, removing district 7 ends it at Queens, and
  // removing district 3 from the middle leaves both ends as they are.
  const Case cases[] = {{0, "Ghetto", "Staten Island"}, {7, "Bronx", "Queens"}, {3, "Bronx", "Staten Island"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.here);
    doc.m_nLocation = c.here;
    CJetDlg dialog(&doc);
    // The label must show this text exactly as it was set.
    dialog.m_strCurrent = QStringLiteral("Current Location:   Here");
    dialog.show();
    const QStringList rows = Rows(dialog);
    ASSERT_EQ(rows.size(), kNumDistricts - 1);
    EXPECT_EQ(rows.front(), c.first);
    EXPECT_EQ(rows.back(), c.last);
    EXPECT_FALSE(rows.contains(QString::fromStdString(doc.m_arrDistricts[c.here].Name)));
    EXPECT_EQ(Child<QLabel>(dialog, "currentLabel")->text(), "Current Location:   Here");
  }
}

TEST(JetPicker, ReturnsTheDistrictOfTheChosenRow) {
  CVTrixDoc doc;
  doc.m_nLocation = 2;
  CJetDlg dialog(&doc);
  dialog.show();
  // Rows: 0 1 3 4 5 6 7; the third row is district 3.
  Child<QListWidget>(dialog, "districtList")->setCurrentRow(2);
  Click(dialog, "okButton");
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // Row 2 maps to district 3, because district 2, the current one, is skipped and the rows after
  // it shift up by one.
  EXPECT_EQ(dialog.m_nDestination, 3);
}

TEST(JetPicker, WithoutADocumentOnlyCancelCloses) {
  CJetDlg dialog(nullptr);
  dialog.show();
  Click(dialog, "okButton");
  EXPECT_TRUE(dialog.isVisible());
  // Cancel still closes the dialog without a document, and the result is Rejected.
  Click(dialog, "cancelButton");
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

}  // namespace
}  // namespace vtrix_ui_test
