#include "progress/ui/ProgressCharts.h"

#include "progress/ProgressWords.h"

#include "ui/ColouredWidgets.h"
#include "ui/Fonts.h"
#include "ui/LayoutScale.h"
#include "ui/ScreenAccessibility.h"
#include "ui/ScreenColours.h"
#include "ui/Text.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QFontMetrics>
#include <QGraphicsSimpleTextItem>
#include <QLineSeries>
#include <QLocale>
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

// The axes' labels: 11 pixels at scale 1, the smallest text of the program.
constexpr double kLabelPoints = kSmallestTextPixels * 72.0 / 96.0;
// Marks at most this many: more do not fit the small plots.
constexpr int kTimeMarks = 4;
constexpr int kLadderTimeMarks = 3;

// Numbers in the plots as in the tables: with a decimal comma.
void dutchNumbers(QChart* chart)
{
    chart->setLocale(QLocale(QLocale::Dutch, QLocale::Netherlands));
    chart->setLocalizeNumbers(true);
}

// A time axis marked where the rules say, the labels on their day. Qt cuts a label short
// that has no room beside the axis's end: the ends move out by half the widest label.
QCategoryAxis* makeTimeAxis(std::vector<time_axis::Mark> marks, TotalsStep step, qint64 fromMs,
                            qint64 toMs, int plotWidth, const ui::LayoutScale& scale)
{
    const QFont font = ui::layoutFont({ui::FontFace::SansSerif, kLabelPoints}, scale);
    if (!marks.empty()) {
        const QFontMetrics metrics(font);
        const auto widestOf = [&](const std::vector<time_axis::Mark>& all) {
            int widest = 0;
            for (const time_axis::Mark& mark : all)
                widest = std::max(widest, metrics.horizontalAdvance(qs(mark.label)));
            return widest;
        };
        int widest = widestOf(marks);
        // The value axis's labels take about a fifth of the plot's width.
        const double axisPixels = std::max(40.0, plotWidth * 0.8);
        // A plot too narrow for every label keeps the first and the last (named anew: the
        // year may have stood on one left out).
        if (marks.size() > 2 && axisPixels < marks.size() * (2 * widest + scale.px(60))) {
            marks = time_axis::scale(step, time_axis::isoDay(marks.front().ms),
                                     time_axis::isoDay(marks.back().ms), 2)
                        .marks;
            widest = widestOf(marks);
        }
        const double msPerPixel = double(toMs - fromMs) / axisPixels;
        const double half = (widest / 2.0 + scale.px(60)) * msPerPixel;
        fromMs = std::min(fromMs, marks.front().ms - qint64(half));
        toMs = std::max(toMs, marks.back().ms + qint64(half));
    }
    auto* x = new QCategoryAxis;
    x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    x->setRange(double(fromMs), double(toMs));
    x->setStartValue(double(fromMs));
    for (const time_axis::Mark& mark : marks)
        if (mark.ms >= fromMs && mark.ms <= toMs)
            x->append(qs(mark.label), double(mark.ms));
    x->setLabelsFont(font);
    return x;
}

// The long title where it fits the plot's width, its frame and its margins, else the short one
// (Qt would cut it).
QString fittingTitle(const QChartView* view, const QString& whole, const QString& brief)
{
    const QFontMetrics metrics(view->chart()->titleFont());
    const QMargins margins = view->chart()->margins();
    return metrics.horizontalAdvance(whole) + 40 + margins.left() + margins.right() <= view->width()
               ? whole
               : brief;
}

const char* perStep(TotalsStep step)
{
    return step == TotalsStep::Day ? "dag" : step == TotalsStep::Week ? "week" : "maand";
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
                          m_scale.rect(3960 + 2670 * i, 1320, 2580, 2580), m_scale);
    m_abilityChart = makeChartView(box, "grfNiveau", "Niveau in vanzelf, naast de patronen",
                                   m_scale.rect(7980, 4020, 3900, 2160), m_scale);
    QObject::connect(m_abilityChart->chart(), &QChart::plotAreaChanged, m_abilityChart,
                     [this] { placeKindNames(); });
}

ProgressCharts::TimeAxis ProgressCharts::periodAxis(ProgressPeriod period, Moment now,
                                                    const std::vector<DayTotals>& days)
{
    const std::string today = localDay(now);
    std::string first = firstDayOf(period, now);
    if (first.empty())
        first = days.empty() ? today : std::min(days.front().day, today);
    const TotalsStep step = time_axis::stepFor(period, first, today);
    time_axis::Scale scale = time_axis::scale(step, first, today, kTimeMarks);
    return {scale.fromMs, scale.toMs, first, step, std::move(scale.marks)};
}

void ProgressCharts::fillDays(const std::vector<DayTotals>& days, TimeAxis period)
{
    // A long period adds its days up per week or month.
    const std::vector<DayTotals> totals = totalsPer(period.step, days);
    const auto runs = time_axis::playedRuns(period.step, totals);

    double maxCount = 0;
    double maxSeconds = 0;
    for (const DayTotals& d : totals) {
        maxCount = std::max(maxCount, double(d.exercises));
        maxSeconds = std::max(maxSeconds, d.averageSeconds);
    }
    // Round steps from 0, whole ones for the count, reaching above the highest point so that
    // its dot is whole; the share's axis reaches a little above 100, marked up to 100 only.
    const time_axis::ValueScale counts = time_axis::valueScale(maxCount, 5, true);
    const time_axis::ValueScale seconds = time_axis::valueScale(maxSeconds, 5, false);
    const QString titles[] = {
        QString("Oefeningen per %1").arg(perStep(period.step)),
        QString("Goed per %1 (%)").arg(perStep(period.step)),
        fittingTitle(m_days[2], "Seconden per oefening", "Sec. per oefening")};
    for (int i = 0; i < 3; ++i) {
        QChart* chart = m_days[static_cast<std::size_t>(i)]->chart();
        clearChart(chart);
        chart->setTitle(titles[i]);
        dutchNumbers(chart);
        const auto valueOf = [i](const DayTotals& d) {
            return i == 0   ? d.exercises
                   : i == 1 ? (d.exercises ? 100.0 * d.right / d.exercises : 0)
                            : d.averageSeconds;
        };
        // One line per run of days played one after another: no line across a day without
        // play.
        std::vector<QXYSeries*> series;
        for (const auto& run : runs) {
            auto* line = new QLineSeries;
            line->setPen(QPen(ui::toQColor(kPlotLine), m_scale.linePixels(2)));
            for (const DayTotals& d : run)
                line->append(double(time_axis::pointMs(d.day, period.firstDay)), valueOf(d));
            series.push_back(line);
        }
        // Each day a dot that shows even when it stands alone.
        auto* dots = new QScatterSeries;
        dots->setColor(ui::toQColor(kPlotLine));
        dots->setBorderColor(ui::toQColor(kPlotLine));
        dots->setMarkerSize(m_scale.px(120));
        series.push_back(dots);
        QStringList spoken;
        for (const DayTotals& d : totals) {
            const double value = valueOf(d);
            dots->append(double(time_axis::pointMs(d.day, period.firstDay)), value);
            spoken << QString("%1: %2")
                          .arg(qs(figures::day(d.day)))
                          .arg(i == 2 ? qs(figures::seconds(value))
                                      : QString::number(std::lround(value)));
        }
        // An empty line first, so that the plot always has one.
        if (runs.empty()) {
            auto* line = new QLineSeries;
            series.insert(series.begin(), line);
        }
        for (QXYSeries* s : series)
            chart->addSeries(s);
        QCategoryAxis* x = makeTimeAxis(period.marks, period.step, period.fromMs, period.toMs,
                                        m_days[static_cast<std::size_t>(i)]->width(), m_scale);
        auto* y = new QValueAxis;
        y->setTickType(QValueAxis::TicksDynamic);
        y->setTickAnchor(0);
        if (i == 1) {
            y->setRange(0, 108);
            y->setTickInterval(25);
        } else {
            const time_axis::ValueScale& v = i == 0 ? counts : seconds;
            y->setRange(0, v.top);
            y->setTickInterval(v.step);
        }
        // Qt localizes only a format with a precision: "%d" would show no numbers at all.
        y->setLabelFormat(QString("%.%1f").arg(i == 2 ? seconds.decimals : 0));
        y->setLabelsFont(ui::layoutFont({ui::FontFace::SansSerif, kLabelPoints}, m_scale));
        chart->addAxis(x, Qt::AlignBottom);
        chart->addAxis(y, Qt::AlignLeft);
        for (QXYSeries* s : series) {
            s->attachAxis(x);
            s->attachAxis(y);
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
        y->setLabelFormat("%.0f");
        y->setLabelsFont(ui::layoutFont({ui::FontFace::SansSerif, kLabelPoints}, m_scale));
        return y;
    };

    QChart* chart = m_abilityChart->chart();
    // The names wait for the new line: the old one goes with the series.
    m_levelLine = nullptr;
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
    line->setName("Niveau");
    dutchNumbers(chart);
    // Half a day either side of the points, marked on the days from the first to the last;
    // nothing played in the period: the period's days, as the plots per day show them.
    std::vector<time_axis::Mark> marks = period.marks;
    if (!history.empty()) {
        period.fromMs = qint64(line->points().front().x()) - 43'200'000;
        period.toMs = qint64(line->points().back().x()) + 43'200'000;
        const auto dayOf = [](const AbilityPoint& p) {
            return QDateTime::fromString(qs(p.at), Qt::ISODateWithMs)
                .toLocalTime()
                .date()
                .toString(Qt::ISODate)
                .toStdString();
        };
        marks = time_axis::scale(TotalsStep::Day, dayOf(history.front()), dayOf(history.back()),
                                 kLadderTimeMarks)
                    .marks;
    }
    QCategoryAxis* x = makeTimeAxis(marks, history.empty() ? period.step : TotalsStep::Day,
                                    period.fromMs, period.toMs, m_abilityChart->width(), m_scale);
    QValueAxis* y = valueAxis();
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);

    // Each kind a band across the plot at its difficulty, named on the right: the level reads
    // against the rows it is above. The names are placed once the plot is laid out.
    const QColor bandColour(0xB0, 0xB8, 0xC8);
    for (QGraphicsSimpleTextItem* name : m_kindNames)
        delete name;
    m_kindNames.clear();
    const QFont nameFont = ui::layoutFont({ui::FontFace::SansSerif, kLabelPoints}, m_scale);
    std::vector<QLineSeries*> bands;
    QStringList kindsSpoken;
    QStringList labels;
    int widest = 0;
    for (const KindDifficulty& kind : kinds) {
        auto* band = new QLineSeries;
        band->setName(qs(kind.kind));
        band->setPen(QPen(bandColour, m_scale.linePixels(3)));
        band->append(x->min(), kind.rating.value);
        band->append(x->max(), kind.rating.value);
        bands.push_back(band);
        const QString label = qs(kindLabel(kind.kind));
        kindsSpoken << QString("%1: %2").arg(label, qs(figures::rating(kind.rating.value)));
        if (labels.contains(label))
            continue;
        labels << label;
        auto* name = new QGraphicsSimpleTextItem(label, chart);
        name->setFont(nameFont);
        name->setBrush(QColor(0x40, 0x40, 0x40));
        name->setData(0, kind.rating.value);
        m_kindNames.push_back(name);
        widest = std::max(widest, QFontMetrics(nameFont).horizontalAdvance(label));
    }
    chart->setMargins(QMargins(2, 2, widest + m_scale.px(90), 2));
    chart->setTitle(
        fittingTitle(m_abilityChart, "Niveau in vanzelf, naast de patronen", "Niveau in vanzelf"));
    m_levelLine = line;
    // The bands behind the child's line.
    for (QLineSeries* band : bands)
        chart->addSeries(band);
    chart->addSeries(line);
    for (QLineSeries* band : bands) {
        band->attachAxis(x);
        band->attachAxis(y);
    }
    line->attachAxis(x);
    line->attachAxis(y);
    placeKindNames();
    m_abilityChart->setAccessibleDescription(
        (spoken.isEmpty() ? QString("niet in vanzelf gespeeld") : spoken.join(", ")) +
        (kindsSpoken.isEmpty() ? QString() : "; patronen: " + kindsSpoken.join(", ")));
}

void ProgressCharts::placeKindNames()
{
    QChart* chart = m_abilityChart->chart();
    const QRectF plot = chart->plotArea();
    if (m_levelLine == nullptr || plot.isEmpty())
        return;
    // Easiest first, from the bottom up; a name too close to the one below is left out (its
    // band stays, and the screen reader hears it).
    double below = plot.bottom() + plot.height();
    for (QGraphicsSimpleTextItem* name : m_kindNames) {
        const double y =
            chart->mapToPosition(QPointF(0, name->data(0).toDouble()), m_levelLine).y();
        const double h = name->boundingRect().height();
        const bool room = y >= plot.top() - 1 && y <= plot.bottom() + 1 && below - y >= h;
        name->setVisible(room);
        if (!room)
            continue;
        name->setPos(plot.right() + m_scale.px(45), y - h / 2);
        below = y;
    }
}
