// The History window: opened from the Info menu and at the end of a game, drawing the engine's
// record of the game in progress: one point a day for the net worth, one line for each drug
// seen on sale with a point on each day it was seen.
#include <QAction>
#include <QApplication>

#include <array>
#include <cmath>
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QListWidget>
#include <QLogValueAxis>
#include <QValueAxis>
#include <QMenu>

#include "HistoryWnd.h"
#include "TextColours.h"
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

// How far apart two colours look (CIE76: the distance in CIELAB).
double ColourDistance(const QColor& a, const QColor& b) {
  auto lab = [](const QColor& c) {
    auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    const double r = linear(c.redF()), g = linear(c.greenF()), b = linear(c.blueF());
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    return std::array<double, 3>{116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
  };
  const auto p = lab(a), q = lab(b);
  return std::sqrt((p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]) + (p[2] - q[2]) * (p[2] - q[2]));
}

// Every drug on sale every day, at prices that run from a few dollars to past a decade.
class HistoryOfEveryDrug : public HistoryWindow {
 protected:
  void PlayDays(int days) {
    for (District& d : doc.m_arrDistricts) d.MinDrugs = d.MaxDrugs = kNumDrugs;
    RawDraws draws;
    draws.QuietDay();
    StartGame(0);
    for (int day = 1; day < days; ++day) {
      draws.QuietDay();
      JetTo(day % 2 ? 3 : 0);
    }
  }
};

// The charts can be read at their edges: the first and the last day's points stand inside the
// plot, a game opened on its last day shows that day alone (not a day after it), the price axis
// is labelled at whole decades below the cheapest and above the dearest price seen, and the days
// run to the game's last day.
TEST_F(HistoryWindow, ItsAxesHoldEveryPointWithALabelBeyondIt) {
  for (District& d : doc.m_arrDistricts) d.MinDrugs = 0;
  RawDraws draws;
  Market(draws, 2, 1500, 0);
  StartGame(2);
  Market(draws, 3, 0, 600);
  JetTo(3);
  Market(draws, 4, 4321, 700);
  JetTo(4);
  view.OnHistory();
  ASSERT_NE(Window(), nullptr);
  QApplication::processEvents();
  for (const char* name : {"netWorthChart", "pricesChart"}) {
    SCOPED_TRACE(name);
    const auto* days = qobject_cast<QValueAxis*>(Chart(name)->chart()->axes(Qt::Horizontal).value(0));
    ASSERT_NE(days, nullptr);
    EXPECT_LT(days->min(), 1.0) << "the first day on the plot's edge";
    EXPECT_GT(days->max(), 3.0) << "the last day on the plot's edge";
    EXPECT_GE(days->max(), doc.m_nNumDays) << "the days run to the game's last";
    EXPECT_LT(days->max(), doc.m_nNumDays + 1.0);
  }
  const auto* price = qobject_cast<QLogValueAxis*>(Chart("pricesChart")->chart()->axes(Qt::Vertical).value(0));
  ASSERT_NE(price, nullptr);
  EXPECT_EQ(price->min(), 100.0) << "the decade below 600";
  EXPECT_EQ(price->max(), 10000.0) << "the decade above 4321";
  const auto* worth = qobject_cast<QValueAxis*>(Chart("netWorthChart")->chart()->axes(Qt::Vertical).value(0));
  ASSERT_NE(worth, nullptr);
  for (const QPointF& p : Points(Chart("netWorthChart"), QStringLiteral("Net worth"))) {
    EXPECT_LT(worth->min(), p.y());
    EXPECT_GT(worth->max(), p.y());
  }

  // A game opened on its last day: that day alone, not a day past the game's end.
  doc.m_nDay = doc.m_nNumDays;
  const QString path = m_dir.filePath(QStringLiteral("last.vtx"));
  ASSERT_TRUE(view.SaveGameFile(path));
  ASSERT_TRUE(view.OpenGameFile(path));
  QApplication::processEvents();
  const auto* days = qobject_cast<QValueAxis*>(Chart("pricesChart")->chart()->axes(Qt::Horizontal).value(0));
  EXPECT_GT(days->min(), doc.m_nNumDays - 1.0);
  EXPECT_LT(days->max(), doc.m_nNumDays + 1.0);
}

// Twelve drugs, twelve lines that can be told apart, in the light and the dark palette (the
// test program runs dark under VTRIX_TEST_PALETTE=dark): no two colours alike, every other line
// dashed, each line against the plot behind it. Choosing a drug in the list picks out its line.
TEST_F(HistoryOfEveryDrug, EachDrugsLineCanBeToldApartAndPickedOut) {
  PlayDays(3);
  view.OnHistory();
  ASSERT_NE(Window(), nullptr);
  QApplication::processEvents();
  QChartView* prices = Chart("pricesChart");
  const QList<QAbstractSeries*> series = prices->chart()->series();
  ASSERT_EQ(series.size(), kNumDrugs);
  // The chart's background runs from one colour to another: each line stands out against both.
  QList<QColor> plot;
  const QBrush background = prices->chart()->backgroundBrush();
  if (background.gradient()) {
    for (const auto& stop : background.gradient()->stops()) plot << stop.second;
  } else {
    plot << background.color();
  }
  for (int i = 0; i < kNumDrugs; ++i) {
    const QPen a = static_cast<QLineSeries*>(series[i])->pen();
    for (const QColor& behind : plot)
      EXPECT_GE(vtrix::ui::ContrastRatio(a.color(), behind), 3.0) << series[i]->name().toStdString();
    for (int j = i + 1; j < kNumDrugs; ++j) {
      const QPen b = static_cast<QLineSeries*>(series[j])->pen();
      EXPECT_GE(ColourDistance(a.color(), b.color()), 20.0)
          << series[i]->name().toStdString() << " and " << series[j]->name().toStdString()
          << " look alike: " << a.color().name().toStdString() << " " << b.color().name().toStdString();
    }
  }

  auto* list = Window()->findChild<QListWidget*>(QStringLiteral("drugList"));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->count(), kNumDrugs + 1) << "all drugs, then each drug seen";
  list->setCurrentRow(3);
  const QString picked = list->currentItem()->text();
  for (QAbstractSeries* s : series) {
    const QPen pen = static_cast<QLineSeries*>(s)->pen();
    if (s->name() == picked) {
      EXPECT_GE(pen.widthF(), 3.0) << "the picked drug stands out";
      EXPECT_EQ(pen.color().alpha(), 255);
    } else {
      EXPECT_LT(pen.color().alphaF(), 0.5) << s->name().toStdString() << " fades";
    }
  }
  list->setCurrentRow(0);   // all drugs alike again
  for (QAbstractSeries* s : series) EXPECT_EQ(static_cast<QLineSeries*>(s)->pen().color().alpha(), 255);
}

}  // namespace
}  // namespace vtrix_ui_test
