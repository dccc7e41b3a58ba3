// The History window's charts: a module of its own, loaded the first time the window is shown,
// so that the charts library is not loaded at every start of the game.
//
// A Jet redraws the main screen, and the History window follows the game while it is open; it
// must not make a Jet slow. So the charts are made once and kept: each update changes only the
// points that changed (a day more, today's net worth) and an axis only when its range does; a
// shown window catches up after the main screen has been redrawn, and a hidden one only notes
// that it is behind, catching up when it is shown again. The drugs'
// legend is a list of our own beside the chart, which also picks out one drug; the charts' own
// legend lays out its texts anew on every change.
#include <QChart>
#include <QChartView>
#include <QColor>
#include <QGraphicsLayout>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLineSeries>
#include <QListWidget>
#include <QLogValueAxis>
#include <QPainter>
#include <QPalette>
#include <QPen>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QStringList>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "HistoryWnd.h"

namespace {

QString Money(int amount) { return QStringLiteral("$%1").arg(amount); }

// Twelve colours that stay apart from one another, for the light and the dark chart: chosen so
// that no two are alike (each pair far apart in CIELAB, the space colour differences are
// judged in) and each has at least 3.3:1 contrast against the plot behind it. Every other drug
// is drawn dashed as well.
constexpr QRgb kLightColours[kNumDrugs] = {
    0x1f5fbf, 0x169c16, 0xec1313, 0xec13ec, 0x63461d, 0xb31966,
    0x0d98a5, 0x1313ec, 0x8e8e0b, 0x6d0b8e, 0x1d632e, 0xd47311};
constexpr QRgb kDarkColours[kNumDrugs] = {
    0x64b5f6, 0x2bee2b, 0xee3b2b, 0xee2bee, 0xefdf8f, 0xf589b6,
    0x2beecd, 0x7c71f4, 0xdeee2b, 0xe28c36, 0x7dd161, 0xb0e3e8};

class CHistoryChartsWnd final : public CHistoryWnd {
 public:
  explicit CHistoryChartsWnd(QWidget* parent) : CHistoryWnd(parent) {
    setModal(false);
    setObjectName(QStringLiteral("historyWnd"));
    setWindowTitle(QCoreApplication::translate("CHistoryChartsWnd", vtrix::ui::kHistoryTitle));
    m_dark = palette().color(QPalette::Window).lightness() < 128;

    m_netWorth = MakeView("netWorthChart", QCoreApplication::translate("CHistoryChartsWnd", "Net worth by day"), QCoreApplication::translate("CHistoryChartsWnd", "Net worth"));
    m_prices = MakeView("pricesChart", QCoreApplication::translate("CHistoryChartsWnd", "Drug prices by day"), QCoreApplication::translate("CHistoryChartsWnd", "Prices seen"));

    m_worthSeries = new QLineSeries;
    m_worthSeries->setName(QCoreApplication::translate("CHistoryChartsWnd", "Net worth"));
    m_worthSeries->setPointsVisible(true);
    m_worthDays = DayAxis();
    m_worthAxis = new QValueAxis;
    m_worthAxis->setTitleText(QCoreApplication::translate("CHistoryChartsWnd", "Dollars"));
    m_worthAxis->setLabelFormat(QStringLiteral("%d"));
    QChart* worth = m_netWorth->chart();
    worth->addSeries(m_worthSeries);
    worth->addAxis(m_worthDays, Qt::AlignBottom);
    worth->addAxis(m_worthAxis, Qt::AlignLeft);
    m_worthSeries->attachAxis(m_worthDays);
    m_worthSeries->attachAxis(m_worthAxis);

    m_priceDays = DayAxis();
    m_priceAxis = new QLogValueAxis;
    m_priceAxis->setTitleText(QCoreApplication::translate("CHistoryChartsWnd", "Price"));
    m_priceAxis->setLabelFormat(QStringLiteral("%d"));
    m_priceAxis->setBase(10.0);
    m_priceAxis->setMinorTickCount(8);   // 2 to 9 times each decade, to read a price by
    m_priceAxis->setMinorGridLineVisible(false);
    m_prices->chart()->addAxis(m_priceDays, Qt::AlignBottom);
    m_prices->chart()->addAxis(m_priceAxis, Qt::AlignLeft);

    // The drugs seen, each in its line's colour: choosing one picks its line out of the rest.
    m_drugList = new QListWidget(this);
    m_drugList->setObjectName(QStringLiteral("drugList"));
    m_drugList->setAccessibleName(QCoreApplication::translate("CHistoryChartsWnd", "Drugs"));
    m_drugList->setToolTip(QCoreApplication::translate("CHistoryChartsWnd", "Choose a drug to pick out its prices"));
    m_drugList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_drugList->setIconSize(QSize(24, 12));   // the swatches' own size
    m_drugList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_drugList->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    auto* all = new QListWidgetItem(QCoreApplication::translate("CHistoryChartsWnd", "All drugs"), m_drugList);
    all->setData(Qt::UserRole, -1);
    m_drugList->setCurrentItem(all);
    connect(m_drugList, &QListWidget::currentItemChanged, this, [this] { ShowPickedDrug(); });

    auto* prices = new QHBoxLayout;
    prices->addWidget(m_prices, 1);
    prices->addWidget(m_drugList, 0);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_netWorth, 1);
    layout->addLayout(prices, 1);
    SetReadableMinimums();
    FitDrugList();
    resize(620, 680);
  }

  void ShowHistory(const CGameHistory& history,
                   const std::array<std::string, kNumDrugs>& drugNames, int lastDay) override {
    m_days = history.Days();
    m_names = drugNames;
    m_lastDay = lastDay;
    // A hidden window only notes that it is behind; it catches up as it is shown. A shown one
    // catches up once the main screen, which the player is looking at, has been redrawn.
    m_behind = true;
    if (isVisible() && !m_catchUpAsked) {
      m_catchUpAsked = true;
      QMetaObject::invokeMethod(this, [this] {
        m_catchUpAsked = false;
        if (m_behind && isVisible()) CatchUp();
      }, Qt::QueuedConnection);
    }
  }

 protected:
  void showEvent(QShowEvent* event) override {
    if (m_behind) CatchUp();
    CHistoryWnd::showEvent(event);
  }

 private:
  QChartView* MakeView(const char* name, const QString& spokenName, const QString& title) {
    auto* view = new QChartView(this);
    view->setObjectName(QString::fromLatin1(name));
    view->setAccessibleName(spokenName);
    view->setRenderHint(QPainter::Antialiasing);
    auto* chart = new QChart;
    chart->setTheme(m_dark ? QChart::ChartThemeDark : QChart::ChartThemeLight);
    chart->setTitle(title);
    chart->legend()->hide();
    // The plot gets the room: no band of the window's colour round the chart, thin margins.
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setMargins(QMargins(6, 6, 12, 6));
    view->setChart(chart);
    return view;
  }

  // Days as whole numbers; half a day of room on either side, so that the first and the last
  // day's points stand inside the plot, not on its edges.
  static QValueAxis* DayAxis() {
    auto* axis = new QValueAxis;
    axis->setTitleText(QCoreApplication::translate("CHistoryChartsWnd", "Day"));
    axis->setLabelFormat(QStringLiteral("%d"));
    axis->setTickType(QValueAxis::TicksDynamic);
    return axis;
  }

  static void SetDays(QValueAxis* axis, int firstDay, int lastDay) {
    const int span = lastDay - firstDay;
    const double interval = span <= 10 ? 1 : span <= 20 ? 2 : 5;
    if (axis->min() != firstDay - 0.5 || axis->max() != lastDay + 0.5) axis->setRange(firstDay - 0.5, lastDay + 0.5);
    // Ticks on round days (5, 10, 15...) once they are more than a day apart.
    const double anchor = interval > 1 ? 0.0 : firstDay;
    if (axis->tickAnchor() != anchor) axis->setTickAnchor(anchor);
    if (axis->tickInterval() != interval) axis->setTickInterval(interval);
  }

  // 1, 2 or 5 times a power of ten, at least `rough`.
  static double NiceStep(double rough) {
    if (rough <= 1.0) return 1.0;
    const double decade = std::pow(10.0, std::floor(std::log10(rough)));
    for (double times : {1.0, 2.0, 5.0, 10.0})
      if (times * decade >= rough) return times * decade;
    return 10.0 * decade;
  }

  QPen DrugPen(int drug) const {
    QPen pen(QColor::fromRgb(m_dark ? kDarkColours[drug] : kLightColours[drug]));
    pen.setWidthF(2.0);
    if (drug % 2 == 1) pen.setStyle(Qt::DashLine);
    return pen;
  }

  QIcon Swatch(int drug) const {
    QPixmap swatch(24, 12);
    swatch.fill(Qt::transparent);
    QPainter painter(&swatch);
    QPen pen = DrugPen(drug);
    pen.setWidthF(3.0);
    painter.setPen(pen);
    painter.drawLine(1, 6, 23, 6);
    return QIcon(swatch);
  }

  // Sets a series' points only when they differ from what it shows.
  static void SetPoints(QLineSeries* series, const QList<QPointF>& points) {
    if (series->points() != points) series->replace(points);
  }

  void CatchUp() {
    m_behind = false;
    // The whole game on the day axis, as far as its last day: the axis stays as it is while
    // the days fill it.
    const int firstDay = m_days.empty() ? 1 : m_days.front().Day;
    const int lastDay = std::max({firstDay, m_lastDay, m_days.empty() ? 1 : m_days.back().Day});

    // Net worth: a point a day.
    QList<QPointF> worth;
    QStringList spoken;
    int low = 0;
    int high = 0;
    for (const DayRecord& d : m_days) {
      worth << QPointF(d.Day, d.NetWorth);
      low = std::min(low, d.NetWorth);
      high = std::max(high, d.NetWorth);
      spoken << QCoreApplication::translate("CHistoryChartsWnd", "day %1: %2").arg(d.Day).arg(Money(d.NetWorth));
    }
    SetPoints(m_worthSeries, worth);
    SetDays(m_worthDays, firstDay, lastDay);
    // Round figures at both ends, a little beyond the highest and lowest points; the axis
    // changes only when those round figures do.
    const double step = NiceStep((static_cast<double>(high) - low) / 5.0);
    const double top = std::ceil((high + step / 4) / step) * step;
    const double bottom = low < 0 ? std::floor((low - step / 4) / step) * step : 0.0;
    if (top != m_worthAxis->max() || bottom != m_worthAxis->min()) {
      m_worthAxis->setRange(bottom, top);
      m_worthAxis->setTickCount(static_cast<int>(std::lround((top - bottom) / step)) + 1);
    }
    m_netWorth->setAccessibleDescription(
        spoken.isEmpty() ? QCoreApplication::translate("CHistoryChartsWnd", "No days yet.") : spoken.join(QLatin1String(", ")));

    // Prices: one line for each drug seen on sale, through the days it was seen.
    int cheapest = std::numeric_limits<int>::max();
    int dearest = 0;
    QStringList seen;
    for (int i = 0; i < kNumDrugs; ++i) {
      const auto drug = static_cast<std::size_t>(i);
      QList<QPointF> points;
      QStringList drugDays;
      for (const DayRecord& d : m_days) {
        const int price = d.Price[drug];
        if (price <= 0) continue;
        points << QPointF(d.Day, price);
        cheapest = std::min(cheapest, price);
        dearest = std::max(dearest, price);
        drugDays << QCoreApplication::translate("CHistoryChartsWnd", "day %1: %2").arg(d.Day).arg(price);
      }
      const QString name = QString::fromStdString(m_names[drug]);
      QLineSeries*& series = m_drugSeries[drug];
      if (points.isEmpty()) {
        // A drug no longer seen (a new game): its line and its row go.
        if (series) {
          m_prices->chart()->removeSeries(series);
          delete series;
          series = nullptr;
          delete ListRow(i);
        }
        continue;
      }
      if (!series) {
        series = new QLineSeries;
        series->setPointsVisible(true);
        series->setPen(DrugPen(i));
        series->replace(points);
        m_prices->chart()->addSeries(series);
        series->attachAxis(m_priceDays);
        series->attachAxis(m_priceAxis);
        AddListRow(i);
      } else {
        SetPoints(series, points);
      }
      series->setName(name);
      if (QListWidgetItem* row = ListRow(i); row && row->text() != name) row->setText(name);
      seen << name + QLatin1String(", ") + drugDays.join(QLatin1String(", "));
    }
    SetDays(m_priceDays, firstDay, lastDay);
    // Whole decades at both ends, so that the top and the bottom of the axis are labelled and
    // every price seen lies between labels.
    double lowDecade = 1.0;
    double highDecade = 10.0;
    if (dearest > 0) {
      lowDecade = std::pow(10.0, std::floor(std::log10(cheapest / 1.05)));
      highDecade = std::pow(10.0, std::ceil(std::log10(dearest * 1.05)));
    }
    if (m_priceAxis->min() != lowDecade || m_priceAxis->max() != highDecade)
      m_priceAxis->setRange(lowDecade, highDecade);
    m_prices->setAccessibleDescription(
        seen.isEmpty() ? QCoreApplication::translate("CHistoryChartsWnd", "No prices seen yet.") : seen.join(QLatin1String(". ")));
    FitDrugList();
    ShowPickedDrug();
  }

  // Below a certain size the charts cut their axes' figures and titles down to "...": where the
  // screen has room they are never made smaller than that (the window overlaps the main window
  // rather than squeeze them beside it). A screen too short for both gives the prices, which
  // have the more lines to tell apart, the larger share.
  void SetReadableMinimums() {
    const int line = QFontMetrics(m_worthAxis->labelsFont()).height();
    const QSize readable(line * 19, line * 16);
    QSize worth = readable;
    QSize prices = readable;
    if (const QScreen* where = screen()) {
      const QRect area = where->availableGeometry();
      const QMargins margins = layout()->contentsMargins();
      // Less a title bar and the window's own margins and spacing.
      const int room = area.height() - 2 * line - margins.top() - margins.bottom() - std::max(0, layout()->spacing());
      worth.setWidth(std::min(readable.width(), area.width() * 2 / 3));
      prices.setWidth(worth.width());
      if (room < 2 * readable.height()) {
        worth.setHeight(std::max(0, room * 2 / 5));
        prices.setHeight(std::max(0, room - worth.height()));
      }
    }
    m_netWorth->setMinimumSize(worth);
    m_prices->setMinimumSize(prices);
  }

  // The drugs' list as wide as its widest row, with room for its scroll bar: no name cut.
  void FitDrugList() {
    const int rows = m_drugList->sizeHintForColumn(0);
    m_drugList->setFixedWidth(rows + 2 * m_drugList->frameWidth() + m_drugList->verticalScrollBar()->sizeHint().width());
  }

  QListWidgetItem* ListRow(int drug) const {
    for (int r = 1; r < m_drugList->count(); ++r)
      if (m_drugList->item(r)->data(Qt::UserRole).toInt() == drug) return m_drugList->item(r);
    return nullptr;
  }

  // A row for the drug, in catalogue order after "All drugs".
  void AddListRow(int drug) {
    int at = 1;
    while (at < m_drugList->count() && m_drugList->item(at)->data(Qt::UserRole).toInt() < drug) ++at;
    auto* row = new QListWidgetItem(Swatch(drug), QString());
    row->setData(Qt::UserRole, drug);
    m_drugList->insertItem(at, row);
  }

  // The chosen drug's line stands out, thicker and in front; the others fade. "All drugs"
  // shows every line alike.
  void ShowPickedDrug() {
    const QListWidgetItem* current = m_drugList->currentItem();
    const int picked = current ? current->data(Qt::UserRole).toInt() : -1;
    for (int i = 0; i < kNumDrugs; ++i) {
      QLineSeries* series = m_drugSeries[static_cast<std::size_t>(i)];
      if (!series) continue;
      QPen pen = DrugPen(i);
      if (picked >= 0 && picked != i) {
        QColor faded = pen.color();
        faded.setAlphaF(0.2);
        pen.setColor(faded);
      } else if (picked == i) {
        pen.setWidthF(3.5);
      }
      if (series->pen() != pen) series->setPen(pen);
      series->setPointsVisible(picked < 0 || picked == i);
    }
  }

  bool m_dark = false;
  bool m_behind = true;
  bool m_catchUpAsked = false;
  int m_lastDay = 1;
  std::vector<DayRecord> m_days;
  std::array<std::string, kNumDrugs> m_names;

  QChartView* m_netWorth = nullptr;
  QChartView* m_prices = nullptr;
  QLineSeries* m_worthSeries = nullptr;
  QValueAxis* m_worthDays = nullptr;
  QValueAxis* m_worthAxis = nullptr;
  QValueAxis* m_priceDays = nullptr;
  QLogValueAxis* m_priceAxis = nullptr;
  std::array<QLineSeries*, kNumDrugs> m_drugSeries{};
  QListWidget* m_drugList = nullptr;
};

}  // namespace

extern "C" Q_DECL_EXPORT CHistoryWnd* vtrix_CreateHistoryWnd(QWidget* parent) {
  return new CHistoryChartsWnd(parent);
}
