// The History window's charts: a module of its own, loaded the first time the window is shown,
// so that the charts library is not loaded at every start of the game.
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QPalette>
#include <QPen>
#include <QStringList>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <limits>

#include "HistoryWnd.h"

namespace {

QString Money(int amount) { return QStringLiteral("$%1").arg(amount); }

class CHistoryChartsWnd final : public CHistoryWnd {
 public:
  explicit CHistoryChartsWnd(QWidget* parent) : CHistoryWnd(parent) {
    setModal(false);
    setObjectName(QStringLiteral("historyWnd"));
    setWindowTitle(QString::fromLatin1(vtrix::ui::kHistoryTitle));
    auto* layout = new QVBoxLayout(this);
    m_netWorth = MakeView("netWorthChart", QStringLiteral("Net worth by day"));
    m_prices = MakeView("pricesChart", QStringLiteral("Drug prices by day"));
    layout->addWidget(m_netWorth, 2);
    layout->addWidget(m_prices, 3);
    resize(560, 680);
  }

  void ShowHistory(const CGameHistory& history,
                   const std::array<std::string, kNumDrugs>& drugNames) override {
    const auto& days = history.Days();
    int firstDay = days.empty() ? 1 : days.front().Day;
    int lastDay = days.empty() ? 1 : days.back().Day;
    if (lastDay <= firstDay) lastDay = firstDay + 1;

    // Net worth.
    QChart* worth = NewChart(m_netWorth, QStringLiteral("Net worth"));
    auto* worthSeries = new QLineSeries;
    worthSeries->setName(QStringLiteral("Net worth"));
    worthSeries->setPointsVisible(true);
    QStringList spoken;
    int low = 0;
    int high = 0;
    for (const DayRecord& d : days) {
      worthSeries->append(d.Day, d.NetWorth);
      low = std::min(low, d.NetWorth);
      high = std::max(high, d.NetWorth);
      spoken << QStringLiteral("day %1: %2").arg(d.Day).arg(Money(d.NetWorth));
    }
    worth->addSeries(worthSeries);
    auto* worthAxis = new QValueAxis;
    worthAxis->setTitleText(QStringLiteral("Dollars"));
    worthAxis->setLabelFormat(QStringLiteral("%d"));
    worthAxis->setRange(low, high > low ? high : low + 1);
    worthAxis->applyNiceNumbers();
    Attach(worth, worthSeries, DayAxis(firstDay, lastDay), worthAxis);
    worth->legend()->hide();
    m_netWorth->setAccessibleDescription(
        spoken.isEmpty() ? QStringLiteral("No days yet.") : spoken.join(QLatin1String(", ")));

    // Prices: one line for each drug seen on sale, through the days it was seen.
    QChart* prices = NewChart(m_prices, QStringLiteral("Prices seen"));
    const bool dark = prices->theme() == QChart::ChartThemeDark;
    auto* priceAxis = new QLogValueAxis;
    priceAxis->setTitleText(QStringLiteral("Price"));
    priceAxis->setLabelFormat(QStringLiteral("%d"));
    priceAxis->setBase(10.0);
    QValueAxis* dayAxis = DayAxis(firstDay, lastDay);
    prices->addAxis(dayAxis, Qt::AlignBottom);
    prices->addAxis(priceAxis, Qt::AlignLeft);
    int cheapest = std::numeric_limits<int>::max();
    int dearest = 0;
    QStringList seen;
    for (int i = 0; i < kNumDrugs; ++i) {
      QLineSeries* series = nullptr;
      QStringList drugDays;
      for (const DayRecord& d : days) {
        const int price = d.Price[static_cast<std::size_t>(i)];
        if (price <= 0) continue;
        if (!series) {
          series = new QLineSeries;
          series->setName(QString::fromStdString(drugNames[static_cast<std::size_t>(i)]));
          series->setPointsVisible(true);
          series->setPen(DrugPen(i, dark));
        }
        series->append(d.Day, price);
        cheapest = std::min(cheapest, price);
        dearest = std::max(dearest, price);
        drugDays << QStringLiteral("day %1: %2").arg(d.Day).arg(price);
      }
      if (!series) continue;
      prices->addSeries(series);
      series->attachAxis(dayAxis);
      series->attachAxis(priceAxis);
      seen << series->name() + QLatin1String(", ") + drugDays.join(QLatin1String(", "));
    }
    // A little room above and below, so the highest and lowest points are not cut.
    if (dearest > 0) priceAxis->setRange(cheapest / 1.5, std::max(dearest, cheapest + 1) * 1.5);
    else priceAxis->setRange(1, 10);
    prices->legend()->setAlignment(Qt::AlignRight);
    m_prices->setAccessibleDescription(
        seen.isEmpty() ? QStringLiteral("No prices seen yet.") : seen.join(QLatin1String(". ")));
  }

 private:
  QChartView* MakeView(const char* name, const QString& spokenName) {
    auto* view = new QChartView(this);
    view->setObjectName(QString::fromLatin1(name));
    view->setAccessibleName(spokenName);
    view->setRenderHint(QPainter::Antialiasing);
    view->setChart(new QChart);
    return view;
  }

  // A fresh chart in the view, in the palette's light or dark theme; the old one goes.
  QChart* NewChart(QChartView* view, const QString& title) {
    auto* chart = new QChart;
    const bool dark = palette().color(QPalette::Window).lightness() < 128;
    chart->setTheme(dark ? QChart::ChartThemeDark : QChart::ChartThemeLight);
    chart->setTitle(title);
    QChart* old = view->chart();
    view->setChart(chart);
    delete old;
    return chart;
  }

  // Twelve hues around the colour wheel, lighter on a dark chart; every other drug dashed,
  // so that neighbours in the legend differ by more than their colour.
  static QPen DrugPen(int drug, bool dark) {
    QPen pen(QColor::fromHsv(drug * 30, dark ? 150 : 230, dark ? 255 : 190));
    pen.setWidthF(2.0);
    if (drug % 2 == 1) pen.setStyle(Qt::DashLine);
    return pen;
  }

  static QValueAxis* DayAxis(int firstDay, int lastDay) {
    auto* axis = new QValueAxis;
    axis->setTitleText(QStringLiteral("Day"));
    axis->setLabelFormat(QStringLiteral("%d"));
    axis->setRange(firstDay, lastDay);
    const int span = lastDay - firstDay;
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(firstDay);
    axis->setTickInterval(span <= 10 ? 1 : span <= 20 ? 2 : 5);
    return axis;
  }

  static void Attach(QChart* chart, QLineSeries* series, QAbstractAxis* x, QAbstractAxis* y) {
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(x);
    series->attachAxis(y);
  }

  QChartView* m_netWorth = nullptr;
  QChartView* m_prices = nullptr;
};

}  // namespace

extern "C" Q_DECL_EXPORT CHistoryWnd* vtrix_CreateHistoryWnd(QWidget* parent) {
  return new CHistoryChartsWnd(parent);
}
