// The layouts hold their contents at any scale: ctest runs these once more with
// QT_SCALE_FACTOR=2. Every shown control lies inside its window, and no label or button is
// narrower than its text needs.
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QListWidget>
#include <QTabWidget>

#include "AboutSheet.h"
#include "AmountDlg.h"
#include "AmountQuestion.h"
#include "BuySellDlg.h"
#include "Clipping.h"
#include "CopChaseDlg.h"
#include "FinancesDlg.h"
#include "GunShopDlg.h"
#include "HighScoresDlg.h"
#include "JetDlg.h"
#include "NewGameDlg.h"
#include "OptionsSheet.h"
#include "PageConfigCops.h"
#include "PlayerNameDlg.h"
#include "PreferencesEdit.h"
#include "ScreenFixture.h"

namespace vtrix_ui_test {
namespace {

// A sheet shows one page at a time: each page in turn must hold its contents.
void ExpectNoPageClipped(QDialog& sheet, QTabWidget* tabs) {
  ASSERT_NE(tabs, nullptr);
  sheet.show();
  for (int i = 0; i < tabs->count(); ++i) {
    SCOPED_TRACE(tabs->tabText(i).toStdString());
    tabs->setCurrentIndex(i);
    ExpectNothingClipped(sheet);
  }
}

using Layout = Screen;

TEST_F(Layout, PickersAndEndOfGameDialogs) {
  doc.m_nLocation = 7;
  CNewGameDlg start(&doc, &view);
  start.m_bOfferExit = 1;
  start.show();
  ExpectNothingClipped(start);

  CJetDlg jet(&doc, &view);
  jet.m_strCurrent = QStringLiteral("Current Location:   Staten Island");
  jet.show();
  ExpectNothingClipped(jet);
  // Every district's name fits its row.
  QListWidget* rows = Child<QListWidget>(jet, "districtList");
  for (int i = 0; i < rows->count(); ++i) {
    EXPECT_LE(rows->fontMetrics().horizontalAdvance(rows->item(i)->text()),
              rows->viewport()->width());
  }

  CPlayerNameDlg name(&view);
  name.m_strRank = QStringLiteral("Number 11");
  name.show();
  ExpectNothingClipped(name);

  CHighScoresDlg scores(&m_profile, &view);
  scores.show();
  ExpectNothingClipped(scores);
}

TEST_F(Layout, ChaseWithTheLongestHeading) {
  doc.m_nGuns = 1;
  doc.m_nGunQty[0] = 1;
  CCopChaseDlg dialog(&view);
  dialog.ShowChase(OpeningChase(doc, 26));
  dialog.show();
  ExpectNothingClipped(dialog);
  // The heading wraps rather than being cut: its full text fits the lines it has.
  QLabel* heading = Child<QLabel>(dialog, "headingLabel");
  EXPECT_GE(heading->height(), heading->heightForWidth(heading->width()));
}

TEST_F(Layout, MainScreenWithTheWidestFigures) {
  RawDraws draws;
  draws.QuietDay();
  StartGame(7);
  doc.m_nCash = 2147483647;
  doc.m_nBank = 2147483647;
  doc.m_nDebt = -2147483647 - 1;
  doc.m_nNetWorth = -2147483647 - 1;
  doc.m_nDay = 123;
  doc.m_nNumDays = 365;
  view.RefreshScreen();
  ExpectNothingClipped(frame);
}

TEST_F(Layout, OptionsAndAboutSheets) {
  COptionsSheet options(vtrix::PreferencesEdit::FromDocument(doc), &view);
  ExpectNoPageClipped(options, options.Tabs());
  // The Cops page's eight entries stand in one column, in the group and below it.
  options.Tabs()->setCurrentWidget(options.CopsPage());
  QApplication::processEvents();
  const QList<QLineEdit*> edits = options.CopsPage()->findChildren<QLineEdit*>();
  ASSERT_EQ(edits.size(), 8);
  const int right = edits.front()->mapTo(&options, QPoint(edits.front()->width(), 0)).x();
  for (QLineEdit* edit : edits)
    EXPECT_EQ(edit->mapTo(&options, QPoint(edit->width(), 0)).x(), right) << edit->objectName().toStdString();

  CAboutSheet about(&view);
  ExpectNoPageClipped(about, about.Tabs());
}

// The trading dialogs with the widest figures a game can hold.
TEST_F(Layout, TradingDialogsWithTheWidestFigures) {
  doc.m_nCash = -2147483647 - 1;
  doc.m_nBank = -2147483647 - 1;
  doc.m_nDebt = -2147483647 - 1;
  doc.m_nNetWorth = -2147483647 - 1;
  doc.m_nCoatSize = 2147483647;
  doc.m_nCoatUsed = -2147483647 - 1;
  for (int i = 0; i < kNumDrugs; ++i) {
    doc.m_nDrugPrice[i] = 2147483647;
    doc.m_nDrugQty[i] = 2147483647;
    doc.m_nDrugAvgPrice[i] = -2147483647 - 1;
  }
  for (int g = 0; g < kNumGuns; ++g) {
    doc.m_nGunQty[g] = 2147483647;
    doc.m_nGunAvgPrice[g] = -2147483647 - 1;
  }
  doc.m_nGuns = 2147483647;

  CBuySellDlg market(&doc, &view);
  market.show();
  ExpectNothingClipped(market);

  CGunShopDlg guns(&doc, &view);
  guns.show();
  ExpectNothingClipped(guns);

  CFinancesDlg finances(&doc, &view);
  finances.show();
  ExpectNothingClipped(finances);

  vtrix::AmountQuestion q;
  q.title = "Buying Mushrooms";
  q.info = "You can afford 2147483647\nYou have enough room for 2147483647";
  q.prompt = "How many do you buy?";
  q.maxAmount = 2147483647;
  q.price = -2147483647 - 1;
  q.avgPrice = 2147483647;
  CAmountDlg amount(&view);
  amount.SetQuestion(q);
  amount.show();
  ExpectNothingClipped(amount);

  q.title = "Selling Mushrooms";
  q.info = "You are carrying 2147483647";
  CSellDlg sale(&view);
  sale.SetQuestion(q);
  sale.show();
  ExpectNothingClipped(sale);
}

// At any scale the main window fits the screen's available area, so Jet, Buy/Sell and
// Finances are in reach without maximising it.
TEST_F(Layout, TheMainWindowFitsTheScreen) {
  RawDraws draws;
  draws.QuietDay();
  StartGame(0);
  QApplication::processEvents();
  const QRect area = frame.screen()->availableGeometry();
  EXPECT_TRUE(area.contains(frame.frameGeometry()))
      << frame.frameGeometry().width() << "x" << frame.frameGeometry().height() << " on "
      << area.width() << "x" << area.height();
  for (const char* button : {"jetButton", "buySellButton", "financesButton", "gunsButton",
                             "hospitalButton"}) {
    QWidget* w = Child<QWidget>(view, button);
    const QRect place(w->mapTo(&frame, QPoint(0, 0)), w->size());
    EXPECT_TRUE(frame.rect().contains(place)) << button;
  }
}

}  // namespace
}  // namespace vtrix_ui_test
