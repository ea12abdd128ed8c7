#include "progress/ui/ProgressCharts.h"

#include "ui/Fonts.h"
#include "ui/LayoutScale.h"
#include "ui/Makers.h"
#include "ui/ScreenAccessibility.h"
#include "ui/ScreenColours.h"
#include "ui/Text.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QPen>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

using namespace screen_colours;

using ui::qs;

namespace {
// Logits between a level or a difficulty and the edge of its plot, for the dot.
constexpr double kDotRoom = 0.25;

qint64 dayMs(const std::string& isoDay)
{
    return QDateTime(QDate::fromString(qs(isoDay), Qt::ISODate), QTime(12, 0), Qt::UTC)
        .toMSecsSinceEpoch();
}

// An empty plot in the view's style.
QChartView* makeChartView(QWidget* parent, const QString& name, const char* title, QRect geometry,
                          const ui::LayoutScale& scale)
{
    auto* chart = new QChart;
    chart->setTitle(title);
    chart->setTitleFont(ui::layoutFont({ui::FontFace::Arial, 9, true}, scale));
    chart->legend()->hide();
    chart->setMargins(QMargins(2, 2, 2, 2));
    chart->setBackgroundRoundness(0);
    auto* view = new QChartView(chart, parent);
    view->setObjectName(name);
    // A chart to a screen reader, named by its title; its description says every point.
    ui::exposeAs(view, QAccessible::Chart);
    view->setAccessibleName(title);
    view->setRenderHint(QPainter::Antialiasing);
    view->setGeometry(geometry);
    return view;
}

// Takes the plot's series and axes away: removeAllSeries() deletes the series; a removed axis
// is handed back to us.
void clearChart(QChart* chart)
{
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
}
} // namespace

ProgressCharts::ProgressCharts(QWidget* box, const ui::LayoutScale& scale) : m_scale(scale)
{
    const char* titles[] = {"Oefeningen per dag", "Goed per dag (%)", "Seconden per oefening"};
    for (int i = 0; i < 3; ++i)
        m_days[static_cast<std::size_t>(i)] =
            makeChartView(box, QString("grfDag%1").arg(i), titles[i],
                          m_scale.rect(3960 + 2670 * i, 600, 2580, 3300), m_scale);
    m_abilityChart = makeChartView(box, "grfNiveau", "Niveau in vanzelf",
                                   m_scale.rect(3960, 6300, 3900, 1950), m_scale);
    m_difficultyChart = makeChartView(box, "grfMoeilijkheid", "Moeilijkheid per patroon",
                                      m_scale.rect(7980, 6300, 3900, 1950), m_scale);
}

ProgressCharts::TimeAxis ProgressCharts::periodAxis(ProgressPeriod period, Moment now,
                                                    const std::vector<DayTotals>& days)
{
    std::string first = firstDayOf(period, now);
    if (first.empty())
        first = days.empty() ? localDay(now) : days.front().day;
    // Room either side (half a day, or a twenty-fifth of a long period), so that the first
    // and the last day's dots are not cut by the plot's edge.
    const qint64 firstMs = dayMs(first);
    const qint64 lastMs = dayMs(localDay(now));
    const qint64 room = std::max<qint64>(43'200'000, (lastMs - firstMs) / 25);
    return {firstMs - room, lastMs + room};
}

void ProgressCharts::fillDays(const std::vector<DayTotals>& days, TimeAxis period)
{
    const QDateTime from = QDateTime::fromMSecsSinceEpoch(period.fromMs, Qt::UTC);
    const QDateTime to = QDateTime::fromMSecsSinceEpoch(period.toMs, Qt::UTC);
    const int dayCount = static_cast<int>(from.daysTo(to));

    double maxCount = 1;
    double maxSeconds = 1;
    for (const DayTotals& d : days) {
        maxCount = std::max(maxCount, double(d.exercises));
        maxSeconds = std::max(maxSeconds, d.averageSeconds);
    }
    // Whole numbers on the count's axis: four equal whole steps (or one a tick up to four).
    const int countStep = std::max(1, static_cast<int>(std::ceil(maxCount / 4)));
    // One step more where the highest day would stand on the top line and lose half its dot.
    const int countTicks = static_cast<int>(std::floor(maxCount / countStep)) + 2;
    // The share's axis reaches a little above 100 (marked up to 100 only) for the same reason.
    const double tops[] = {double(countStep * (countTicks - 1)), 108, maxSeconds * 1.15};
    const int ticks[] = {countTicks, 5, 5};
    for (int i = 0; i < 3; ++i) {
        QChart* chart = m_days[static_cast<std::size_t>(i)]->chart();
        clearChart(chart);
        auto* line = new QLineSeries;
        line->setPen(QPen(ui::toQColor(kPlotLine), m_scale.linePixels(2)));
        // Each day a dot that shows even when it stands alone.
        auto* dots = new QScatterSeries;
        dots->setColor(ui::toQColor(kPlotLine));
        dots->setBorderColor(ui::toQColor(kPlotLine));
        dots->setMarkerSize(m_scale.px(120));
        QStringList spoken;
        for (const DayTotals& d : days) {
            const double value = i == 0   ? d.exercises
                                 : i == 1 ? (d.exercises ? 100.0 * d.right / d.exercises : 0)
                                          : d.averageSeconds;
            line->append(double(dayMs(d.day)), value);
            dots->append(double(dayMs(d.day)), value);
            spoken << QString("%1: %2")
                          .arg(qs(figures::day(d.day)))
                          .arg(i == 2 ? qs(figures::seconds(value))
                                      : QString::number(std::lround(value)));
        }
        chart->addSeries(line);
        chart->addSeries(dots);
        auto* x = new QDateTimeAxis;
        x->setFormat("d-M");
        x->setRange(from, to);
        x->setTickCount(std::clamp(dayCount + 1, 2, 4));
        x->setLabelsFont(ui::layoutFont({ui::FontFace::SansSerif, 7}, m_scale));
        auto* y = new QValueAxis;
        y->setRange(0, tops[i]);
        if (i == 1) {
            y->setTickType(QValueAxis::TicksDynamic);
            y->setTickAnchor(0);
            y->setTickInterval(25);
        } else {
            y->setTickCount(ticks[i]);
        }
        y->setLabelFormat(i == 2 ? "%.1f" : "%d");
        y->setLabelsFont(ui::layoutFont({ui::FontFace::SansSerif, 7}, m_scale));
        chart->addAxis(x, Qt::AlignBottom);
        chart->addAxis(y, Qt::AlignLeft);
        for (QXYSeries* series : {static_cast<QXYSeries*>(line), static_cast<QXYSeries*>(dots)}) {
            series->attachAxis(x);
            series->attachAxis(y);
        }
        // What the plot shows, for a screen reader.
        m_days[static_cast<std::size_t>(i)]->setAccessibleDescription(
            spoken.isEmpty() ? QString("geen oefeningen") : spoken.join(", "));
    }
}

void ProgressCharts::fillLadder(const std::vector<AbilityPoint>& history,
                                std::vector<KindDifficulty> kinds, TimeAxis period)
{
    // The ladder from its easiest kind up.
    std::stable_sort(kinds.begin(), kinds.end(),
                     [](const KindDifficulty& a, const KindDifficulty& b) {
                         return a.rating.value < b.rating.value;
                     });
    // One scale for both plots, so that a level reads against the kinds beside it: whole
    // numbers around every value, with room for a point's dot (a level on a whole number
    // would lose half its dot at the edge). Nothing at all: one step either side of 0.
    double low = 0;
    double high = 0;
    const auto widen = [&](double value) {
        low = std::min(low, std::floor(value - kDotRoom));
        high = std::max(high, std::ceil(value + kDotRoom));
    };
    for (const AbilityPoint& point : history)
        widen(point.value);
    for (const KindDifficulty& kind : kinds)
        widen(kind.rating.value);
    if (history.empty() && kinds.empty()) {
        low = -1;
        high = 1;
    }
    // Marks at whole steps, at most four of them: more would not fit the low plot and Qt
    // would cut every label to "...".
    const double step = std::max(1.0, std::ceil((high - low) / 3));
    low = step * std::floor(low / step);
    high = step * std::ceil(high / step);
    const int levelTicks = static_cast<int>(std::lround((high - low) / step)) + 1;
    const auto valueAxis = [&] {
        auto* y = new QValueAxis;
        y->setRange(low, high);
        y->setTickCount(levelTicks);
        y->setLabelFormat("%d");
        y->setLabelsFont(ui::layoutFont({ui::FontFace::SansSerif, 7}, m_scale));
        return y;
    };

    QChart* chart = m_abilityChart->chart();
    clearChart(chart);
    auto* line = new QLineSeries;
    line->setPen(QPen(ui::toQColor(kPlotLine), m_scale.linePixels(2)));
    line->setPointsVisible(history.size() <= 40);
    // Spoken: the level at the end of each day.
    QStringList spoken;
    for (std::size_t i = 0; i < history.size(); ++i) {
        const AbilityPoint& point = history[i];
        const QDateTime at = QDateTime::fromString(qs(point.at), Qt::ISODateWithMs);
        line->append(double(at.toMSecsSinceEpoch()), point.value);
        const std::string day = at.toLocalTime().date().toString(Qt::ISODate).toStdString();
        const bool lastOfDay =
            i + 1 == history.size() ||
            QDateTime::fromString(qs(history[i + 1].at), Qt::ISODateWithMs).toLocalTime().date() !=
                at.toLocalTime().date();
        if (lastOfDay)
            spoken << QString("%1: %2").arg(qs(figures::day(day)),
                                            qs(figures::rating(point.value)));
    }
    chart->addSeries(line);
    auto* x = new QDateTimeAxis;
    x->setFormat("d-M");
    // Half a day either side of the points, as in the plots per day; nothing played in the
    // period: the period's days, as those plots show them (not the axis's own 1-1).
    if (!history.empty()) {
        period.fromMs = qint64(line->points().front().x()) - 43'200'000;
        period.toMs = qint64(line->points().back().x()) + 43'200'000;
    }
    x->setRange(QDateTime::fromMSecsSinceEpoch(period.fromMs, Qt::UTC),
                QDateTime::fromMSecsSinceEpoch(period.toMs, Qt::UTC));
    x->setTickCount(3);
    x->setLabelsFont(ui::layoutFont({ui::FontFace::SansSerif, 7}, m_scale));
    QValueAxis* y = valueAxis();
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    line->attachAxis(x);
    line->attachAxis(y);
    m_abilityChart->setAccessibleDescription(spoken.isEmpty() ? QString("niet in vanzelf gespeeld")
                                                              : spoken.join(", "));

    chart = m_difficultyChart->chart();
    clearChart(chart);
    auto* bars = new QBarSet("Moeilijkheid");
    bars->setColor(ui::toQColor(kPlotLine));
    QStringList names;
    spoken.clear();
    for (const KindDifficulty& kind : kinds) {
        names << qs(kind.kind);
        *bars << kind.rating.value;
        spoken << QString("%1: %2").arg(qs(kind.kind), qs(figures::rating(kind.rating.value)));
    }
    auto* series = new QBarSeries;
    series->append(bars);
    chart->addSeries(series);
    auto* kindsAxis = new QBarCategoryAxis;
    kindsAxis->append(names);
    // Upright: eleven names side by side would each be cut to "AA...".
    kindsAxis->setLabelsAngle(-90);
    kindsAxis->setLabelsFont(ui::layoutFont({ui::FontFace::SansSerif, 7}, m_scale));
    y = valueAxis();
    chart->addAxis(kindsAxis, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(kindsAxis);
    series->attachAxis(y);
    m_difficultyChart->setAccessibleDescription(
        spoken.isEmpty() ? QString("nog niet in vanzelf gespeeld") : spoken.join(", "));
}
