// The History window: opened from the Info menu and at the end of a game, drawing the engine's
// record of the game in progress: one point a day for the net worth, one line for each drug
// seen on sale with a point on each day it was seen.
#include <QAction>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QMenu>

#include "HistoryWnd.h"
#include "ScreenFixture.h"

namespace vtrix_ui_test {
namespace {

QList<QPointF> Points(QChartView* view, const QString& seriesName) {
  for (QAbstractSeries* s : view->chart()->series()) {
    if (s->name() == seriesName) return static_cast<QLineSeries*>(s)->points();
  }
  ADD_FAILURE() << "no series " << seriesName.toStdString();
  return {};
}

QStringList SeriesNames(QChartView* view) {
  QStringList names;
  for (QAbstractSeries* s : view->chart()->series()) names << s->name();
  return names;
}

class HistoryWindow : public Screen {
 protected:
  CHistoryWnd* Window() { return view.HistoryWindow(); }
  QChartView* Chart(const char* name) {
    return Window() ? Window()->findChild<QChartView*>(QString::fromLatin1(name)) : nullptr;
  }

  // A quiet day whose market is exactly: Acid at `acid` (0: not on sale), Hashish at
  // `hashish`, nothing else.
  void Market(RawDraws& draws, int district, int acid, int hashish) {
    draws.QuietDay();
    const District& where = doc.m_arrDistricts[district];
    draws.Then(where.MinDrugs, where.MaxDrugs, (acid ? 1 : 0) + (hashish ? 1 : 0));
    if (acid) draws.Then(0, kNumDrugs, 0).Then(1000, 4400, acid);
    if (hashish) draws.Then(0, kNumDrugs, 2).Then(480, 1280, hashish);
  }
};

TEST_F(HistoryWindow, DrawsEachDaysNetWorthAndThePricesOnTheDaysTheyWereSeen) {
  // The Bronx offers at least 7 drugs a day: the test's districts let a market hold two.
  for (District& d : doc.m_arrDistricts) d.MinDrugs = 0;
  RawDraws draws;
  Market(draws, 2, 1500, 0);
  StartGame(2);
  Market(draws, 3, 0, 600);
  JetTo(3);
  Market(draws, 4, 2000, 700);
  JetTo(4);

  QAction* item = frame.findChild<QAction*>(QStringLiteral("actionHistory"));
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(frame.m_menuInfo->actions().contains(item));
  item->trigger();
  ASSERT_NE(Window(), nullptr) << (messages.empty() ? QString() : messages.back());
  EXPECT_TRUE(Window()->isVisible());
  EXPECT_EQ(Window()->windowTitle(), "History");

  QChartView* worth = Chart("netWorthChart");
  QChartView* prices = Chart("pricesChart");
  ASSERT_NE(worth, nullptr);
  ASSERT_NE(prices, nullptr);
  ASSERT_EQ(worth->chart()->series().size(), 1);
  const QList<QPointF> days = Points(worth, QStringLiteral("Net worth"));
  ASSERT_EQ(days.size(), 3);
  EXPECT_EQ(days[0], QPointF(1, -3500));
  EXPECT_EQ(days[1], QPointF(2, -4050));   // the debt grew by a tenth on the way
  EXPECT_EQ(days[2], QPointF(3, doc.m_nNetWorth));

  EXPECT_EQ(SeriesNames(prices), (QStringList{"Acid", "Hashish"}));
  EXPECT_EQ(Points(prices, QStringLiteral("Acid")), (QList<QPointF>{{1, 1500}, {3, 2000}}));
  EXPECT_EQ(Points(prices, QStringLiteral("Hashish")), (QList<QPointF>{{2, 600}, {3, 700}}));

  // While open it follows the game (once the main screen is redrawn): a trade changes today's
  // point.
  doc.m_nCash += 1000;
  doc.StoreNetWorth();
  view.RefreshScreen();
  QApplication::processEvents();
  EXPECT_EQ(Points(worth, QStringLiteral("Net worth")).back(), QPointF(3, doc.m_nNetWorth));
}

TEST_F(HistoryWindow, ShownWhenTheGameEndsWithTheGameThatEnded) {
  for (District& d : doc.m_arrDistricts) d.MinDrugs = 0;
  RawDraws draws;
  Market(draws, 2, 1500, 0);
  StartGame(2);
  doc.m_nDay = doc.m_nNumDays;
  view.RefreshScreen();
  ASSERT_EQ(view.HistoryWindow(), nullptr) << "not made before it is wanted";

  int worthPointsAtTheTable = -1;
  OnDialog("CPlayerNameDlg", [](QDialog& d) {
    Click(d, "continueButton");
    return d.result();
  });
  // The table is shown with the History window already beside it.
  OnDialog("CHighScoresDlg", [&](QDialog& d) {
    EXPECT_NE(Window(), nullptr);
    if (Window()) {
      EXPECT_TRUE(Window()->isVisible());
      worthPointsAtTheTable = static_cast<int>(Points(Chart("netWorthChart"),
                                                      QStringLiteral("Net worth")).size());
    }
    Click(d, "closeButton");
    return d.result();
  });
  OnDialog("CNewGameDlg", [](QDialog& d) {
    Click(d, "cancelButton");
    return d.result();
  });
  view.FinishGame();
  EXPECT_EQ(worthPointsAtTheTable, 1);
}

}  // namespace
}  // namespace vtrix_ui_test
