#include "progress/ui/ProgressScreen.h"

#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/system/Widgets.h"
#include "progress/ProgressCsv.h"
#include "progress/ProgressStore.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineSeries>
#include <QPen>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QScatterSeries>
#include <QStandardPaths>
#include <QTableWidget>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

using ui::qs;
using ui::twipsRect;

namespace {
constexpr Rgb kNavy = rgbFromHex(0x000080);
constexpr Rgb kPaleYellow = rgbFromHex(0xFFFFC0);
constexpr Rgb kGreen = rgbFromHex(0x00FF00);
constexpr Rgb kLineColour = rgbFromHex(0x1E88E5);
constexpr int kRecentSeries = 10;
// Logits between a level or a difficulty and the edge of its plot, for the dot.
constexpr double kDotRoom = 0.25;

QFont tableFont()
{
    return ui::layoutFont(ui::FontFace::SansSerif, 9);
}

QTableWidget* makeTable(QWidget* parent, const char* name, const QString& accessibleName,
                        const QStringList& headers, QRect geometry)
{
    auto* table = new QTableWidget(0, static_cast<int>(headers.size()), parent);
    table->setObjectName(name);
    table->setAccessibleName(accessibleName);
    table->setHorizontalHeaderLabels(headers);
    table->setGeometry(geometry);
    table->setFont(tableFont());
    table->horizontalHeader()->setFont(ui::layoutFont(ui::FontFace::SansSerif, 9, true));
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setTabKeyNavigation(false);
    // The first column takes what the figures leave.
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    return table;
}

void setRow(QTableWidget* table, int row, const QStringList& cells)
{
    for (int column = 0; column < cells.size(); ++column) {
        auto* item = new QTableWidgetItem(cells[column]);
        if (column > 0)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        table->setItem(row, column, item);
    }
}

// "16-12-2026 11:05" in the computer's time zone, from ISO 8601 UTC.
QString localTime(const std::string& isoUtc)
{
    if (isoUtc.empty())
        return "-";
    QDateTime at = QDateTime::fromString(qs(isoUtc), Qt::ISODateWithMs);
    return at.isValid() ? at.toLocalTime().toString("dd-MM-yy HH:mm") : qs(isoUtc);
}

// Noon of the ISO day, so that the day's point stands in the middle of its day.
qint64 dayMs(const std::string& isoDay)
{
    return QDateTime(QDate::fromString(qs(isoDay), Qt::ISODate), QTime(12, 0), Qt::UTC)
        .toMSecsSinceEpoch();
}

// An empty plot in the view's style.
QChartView* makeChartView(QWidget* parent, const QString& name, const char* title, QRect geometry)
{
    auto* chart = new QChart;
    chart->setTitle(title);
    chart->setTitleFont(ui::layoutFont(ui::FontFace::Arial, 9, true));
    chart->legend()->hide();
    chart->setMargins(QMargins(2, 2, 2, 2));
    chart->setBackgroundRoundness(0);
    auto* view = new QChartView(chart, parent);
    view->setObjectName(name);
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

QString fileSafe(const std::string& name)
{
    QString safe;
    for (const QChar c : qs(name))
        safe += c.isLetterOrNumber() ? c : QChar('-');
    return safe;
}
} // namespace

ProgressScreen::ProgressScreen(ProgressStore& store, const Clock& clock, Dialogs& dialogs,
                               bool locked, QWidget* parent)
    : QWidget(parent, Qt::Window), m_store(store), m_clock(clock), m_dialogs(dialogs)
{
    setObjectName("frmVoortgang");
    setWindowTitle("Voortgang");
    setAccessibleName("Voortgang");
    setWindowIcon(ui::programIcon());
    ui::setBackground(this, ui::kScreenBackground);
    m_chooseFile = [this](const QString& suggested) {
        return QFileDialog::getSaveFileName(this, "Oefeningen bewaren als", suggested,
                                            "CSV-bestanden (*.csv)");
    };
    buildControls(locked);
    loadChildren();
}

ProgressScreen::~ProgressScreen() = default;

void ProgressScreen::buildControls(bool locked)
{
    auto* box = new ui::LayoutBox(this, kMainBoxWidthTwips, kMainBoxHeightTwips);
    resize(twips(kMainBoxWidthTwips), twips(kMainBoxHeightTwips));
    const QFont headingFont = ui::layoutFont(ui::FontFace::Arial, 14, true);
    const QFont buttonFont = ui::layoutFont(ui::FontFace::Arial, 10, true);

    auto* title =
        ui::makeLabel(box, "Voortgang", twipsRect(180, 90, 3600, 420), kNavy, headingFont);
    title->setObjectName("lblVoortgang");

    m_childTable =
        makeTable(box, "lstKinderen", "Kinderen", {"Naam", "Laatst gespeeld", "Oefeningen", "Goed"},
                  twipsRect(180, 600, 3600, 3900));
    connect(m_childTable, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (row >= 0 && row < static_cast<int>(m_children.size()))
            showChild(m_children[static_cast<std::size_t>(row)].key);
    });

    const auto makeButton = [&](const QString& text, const char* name, QRect geometry,
                                const Rgb* face = nullptr) {
        auto* button = ui::makeButton(box, text, geometry, buttonFont, face);
        button->setObjectName(name);
        button->setAccessibleName(QString(text).remove('&'));
        return button;
    };
    m_exportChild =
        makeButton("&Bewaar dit kind als CSV", "cmdExportKind", twipsRect(180, 4620, 3600, 450));
    m_exportAll = makeButton("Bewaar &alle kinderen als CSV", "cmdExportAlles",
                             twipsRect(180, 5130, 3600, 450));
    m_delete = makeButton("&Wis dit kind", "cmdWissen", twipsRect(180, 5640, 3600, 450));
    connect(m_exportChild, &QPushButton::clicked, this, [this] { exportExercises(false); });
    connect(m_exportAll, &QPushButton::clicked, this, [this] { exportExercises(true); });
    connect(m_delete, &QPushButton::clicked, this, &ProgressScreen::deleteShownChild);

    m_lock = new QCheckBox("&Tandwiel en rode kruis op slot", box);
    m_lock->setObjectName("chkOpSlot");
    m_lock->setAccessibleName("Tandwiel en rode kruis op slot");
    m_lock->setToolTip("Instellingen en afsluiten alleen na de vraag voor ouders");
    m_lock->setFont(ui::layoutFont(ui::FontFace::Arial, 10, true));
    m_lock->setGeometry(twipsRect(180, 6240, 3600, 450));
    m_lock->setChecked(locked);
    connect(m_lock, &QCheckBox::toggled, this, &ProgressScreen::lockChanged);

    auto* close = makeButton("&Sluiten", "cmdSluiten", twipsRect(180, 7800, 3600, 450), &kGreen);
    connect(close, &QPushButton::clicked, this, &ProgressScreen::closeRequested);

    m_childHeading = ui::makeLabel(box, "", twipsRect(3960, 90, 4100, 420), kNavy, headingFont);
    m_childHeading->setObjectName("lblKind");

    auto* periods = new QButtonGroup(this);
    const char* periodTexts[] = {"&7 dagen", "&30 dagen", "a&lles"};
    const ProgressPeriod periodValues[] = {ProgressPeriod::Week, ProgressPeriod::Month,
                                           ProgressPeriod::All};
    for (int i = 0; i < 3; ++i) {
        auto* option = new QRadioButton(periodTexts[i], box);
        option->setObjectName(QString("optPeriode%1").arg(i));
        option->setAccessibleName(QString(periodTexts[i]).remove('&'));
        option->setFont(buttonFont);
        option->setGeometry(twipsRect(8160 + 1260 * i, 120, 1200, 360));
        option->setChecked(periodValues[i] == m_period);
        periods->addButton(option);
        const ProgressPeriod value = periodValues[i];
        connect(option, &QRadioButton::toggled, this, [this, value](bool on) {
            if (on)
                setPeriod(value);
        });
        m_periods[static_cast<std::size_t>(i)] = option;
    }

    const char* chartTitles[] = {"Oefeningen per dag", "Goed per dag (%)", "Seconden per oefening"};
    for (int i = 0; i < 3; ++i)
        m_charts[static_cast<std::size_t>(i)] =
            makeChartView(box, QString("grfDag%1").arg(i), chartTitles[i],
                          twipsRect(3960 + 2670 * i, 600, 2580, 3300));
    m_abilityChart =
        makeChartView(box, "grfNiveau", "Niveau in vanzelf", twipsRect(3960, 6300, 3900, 1950));
    m_difficultyChart = makeChartView(box, "grfMoeilijkheid", "Moeilijkheid per patroon",
                                      twipsRect(7980, 6300, 3900, 1950));

    auto* patternsLabel =
        ui::makeLabel(box, "Per patroon (moeilijkste eerst)", twipsRect(3960, 4020, 3900, 330),
                      kNavy, ui::layoutFont(ui::FontFace::Arial, 10, true));
    patternsLabel->setObjectName("lblPatronen");
    m_patternTable =
        makeTable(box, "lstPatronen", "Per patroon", {"Patroon", "Kleuren", "Oef.", "Goed", "Sec."},
                  twipsRect(3960, 4380, 3900, 1800));
    auto* seriesLabel = ui::makeLabel(box, "Laatste reeksen", twipsRect(7980, 4020, 3900, 330),
                                      kNavy, ui::layoutFont(ui::FontFace::Arial, 10, true));
    seriesLabel->setObjectName("lblReeksen");
    m_seriesTable = makeTable(box, "lstReeksen", "Laatste reeksen",
                              {"Begonnen", "Kl.", "Oef.", "Goed", "Pnt.", "Afloop"},
                              twipsRect(7980, 4380, 3900, 1800));
    patternsLabel->setBuddy(m_patternTable);
    seriesLabel->setBuddy(m_seriesTable);
    title->setBuddy(m_childTable);
    ui::setBackground(box, kPaleYellow);
}

void ProgressScreen::cannotRead()
{
    m_childHeading->setText("De voortgang kan niet gelezen worden.");
}

void ProgressScreen::loadChildren()
{
    const auto children = m_store.children();
    if (!children) {
        m_children.clear();
        m_childTable->setRowCount(0);
        cannotRead();
        return;
    }
    m_children = *children;
    const QSignalBlocker quiet(m_childTable);
    m_childTable->setRowCount(static_cast<int>(m_children.size()));
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        const ChildSummary& c = m_children[i];
        setRow(m_childTable, static_cast<int>(i),
               {qs(c.name), localTime(c.lastPlayed), QString::number(c.exercises),
                qs(figures::share(c.right, c.exercises))});
    }
    // The child who played last comes first in view.
    const auto last = std::max_element(
        m_children.begin(), m_children.end(),
        [](const ChildSummary& a, const ChildSummary& b) { return a.lastPlayed < b.lastPlayed; });
    showChild(last == m_children.end() ? std::string() : last->key);
}

void ProgressScreen::showChild(const std::string& key)
{
    m_shown.clear();
    for (std::size_t i = 0; i < m_children.size(); ++i)
        if (m_children[i].key == key) {
            m_shown = key;
            const QSignalBlocker quiet(m_childTable);
            m_childTable->setCurrentCell(static_cast<int>(i), 0);
            m_childHeading->setText(qs(m_children[i].name));
        }
    if (m_shown.empty())
        m_childHeading->setText(m_children.empty() ? "Er is nog niet gespeeld." : "");
    m_exportChild->setEnabled(!m_shown.empty());
    m_delete->setEnabled(!m_shown.empty());
    m_exportAll->setEnabled(!m_children.empty());
    showFigures();
}

void ProgressScreen::setPeriod(ProgressPeriod period)
{
    m_period = period;
    for (std::size_t i = 0; i < m_periods.size(); ++i) {
        const QSignalBlocker quiet(m_periods[i]);
        m_periods[i]->setChecked(static_cast<int>(i) == static_cast<int>(period));
    }
    showFigures();
}

void ProgressScreen::showFigures()
{
    const std::string from = firstDayOf(m_period, m_clock.now());
    std::optional<std::vector<DayTotals>> days = std::vector<DayTotals>{};
    std::optional<std::vector<PatternTotals>> patterns = std::vector<PatternTotals>{};
    std::optional<std::vector<SeriesSummary>> series = std::vector<SeriesSummary>{};
    std::optional<std::vector<AbilityPoint>> history = std::vector<AbilityPoint>{};
    std::optional<std::vector<KindDifficulty>> kinds = std::vector<KindDifficulty>{};
    if (!m_shown.empty()) {
        days = m_store.days(m_shown, from);
        patterns = m_store.patterns(m_shown, from);
        series = m_store.recentSeries(m_shown, kRecentSeries);
        history = m_store.abilityHistory(m_shown);
        kinds = m_store.difficulties();
    }
    if (!days || !patterns || !series || !history || !kinds) {
        cannotRead();
        days.emplace();
        patterns.emplace();
        series.emplace();
        history.emplace();
        kinds.emplace();
    }
    const TimeAxis period = periodAxis(*days);
    fillCharts(*days, period);
    // The level from the period's first day on (the history is kept in UTC: near midnight a
    // point may fall in the neighbouring local day).
    std::erase_if(*history,
                  [&](const AbilityPoint& point) { return point.at.substr(0, 10) < from; });
    fillLadderCharts(*history, std::move(*kinds), period);

    m_patternTable->setRowCount(static_cast<int>(patterns->size()));
    for (std::size_t i = 0; i < patterns->size(); ++i) {
        const PatternTotals& p = (*patterns)[i];
        setRow(m_patternTable, static_cast<int>(i),
               {qs(p.unit), QString::number(p.colours), QString::number(p.tried),
                qs(figures::share(p.right, p.tried)), qs(figures::seconds(p.averageSeconds))});
    }
    m_seriesTable->setRowCount(static_cast<int>(series->size()));
    for (std::size_t i = 0; i < series->size(); ++i) {
        const SeriesSummary& s = (*series)[i];
        setRow(m_seriesTable, static_cast<int>(i),
               {localTime(s.started), QString::number(s.colours),
                QString("%1/%2").arg(s.checked).arg(s.length),
                qs(figures::share(s.right, s.checked)), QString::number(s.points),
                qs(figures::seriesEnd(s.finished, !s.ended.empty()))});
    }
}

ProgressScreen::TimeAxis ProgressScreen::periodAxis(const std::vector<DayTotals>& days) const
{
    const Moment now = m_clock.now();
    std::string first = firstDayOf(m_period, now);
    if (first.empty())
        first = days.empty() ? localDay(now) : days.front().day;
    // Room either side (half a day, or a twenty-fifth of a long period), so that the first
    // and the last day's dots are not cut by the plot's edge.
    const qint64 firstMs = dayMs(first);
    const qint64 lastMs = dayMs(localDay(now));
    const qint64 room = std::max<qint64>(43'200'000, (lastMs - firstMs) / 25);
    return {firstMs - room, lastMs + room};
}

void ProgressScreen::fillCharts(const std::vector<DayTotals>& days, TimeAxis period)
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
        QChart* chart = m_charts[static_cast<std::size_t>(i)]->chart();
        clearChart(chart);
        auto* line = new QLineSeries;
        line->setPen(QPen(ui::toQColor(kLineColour), linePixels(2)));
        // Each day a dot that shows even when it stands alone.
        auto* dots = new QScatterSeries;
        dots->setColor(ui::toQColor(kLineColour));
        dots->setBorderColor(ui::toQColor(kLineColour));
        dots->setMarkerSize(twips(120));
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
        x->setLabelsFont(ui::layoutFont(ui::FontFace::SansSerif, 7));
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
        y->setLabelsFont(ui::layoutFont(ui::FontFace::SansSerif, 7));
        chart->addAxis(x, Qt::AlignBottom);
        chart->addAxis(y, Qt::AlignLeft);
        for (QXYSeries* series : {static_cast<QXYSeries*>(line), static_cast<QXYSeries*>(dots)}) {
            series->attachAxis(x);
            series->attachAxis(y);
        }
        // What the plot shows, for a screen reader.
        m_charts[static_cast<std::size_t>(i)]->setAccessibleDescription(
            spoken.isEmpty() ? QString("geen oefeningen") : spoken.join(", "));
    }
}

void ProgressScreen::fillLadderCharts(const std::vector<AbilityPoint>& history,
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
        y->setLabelsFont(ui::layoutFont(ui::FontFace::SansSerif, 7));
        return y;
    };

    QChart* chart = m_abilityChart->chart();
    clearChart(chart);
    auto* line = new QLineSeries;
    line->setPen(QPen(ui::toQColor(kLineColour), linePixels(2)));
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
    x->setLabelsFont(ui::layoutFont(ui::FontFace::SansSerif, 7));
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
    bars->setColor(ui::toQColor(kLineColour));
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
    kindsAxis->setLabelsFont(ui::layoutFont(ui::FontFace::SansSerif, 7));
    y = valueAxis();
    chart->addAxis(kindsAxis, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(kindsAxis);
    series->attachAxis(y);
    m_difficultyChart->setAccessibleDescription(
        spoken.isEmpty() ? QString("nog niet in vanzelf gespeeld") : spoken.join(", "));
}

bool ProgressScreen::exportExercises(bool allChildren)
{
    if (!allChildren && m_shown.empty())
        return false;
    const QString who = allChildren ? QString("alle-kinderen") : fileSafe(m_shown);
    const QString suggested =
        QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
            .filePath(QString("zommel-%1-%2.csv").arg(who, qs(localDay(m_clock.now()))));
    const QString file = m_chooseFile(suggested);
    if (file.isEmpty())
        return false;

    // Written whole or not at all: a file of half the rows would look complete.
    QSaveFile out(file);
    bool written = out.open(QIODevice::WriteOnly);
    if (written) {
        const std::string header = progressCsvHeader();
        written = out.write(header.data(), qint64(header.size())) == qint64(header.size());
    }
    if (written)
        written = m_store.forEachExercise(allChildren ? std::string() : m_shown,
                                          [&](const ExerciseRow& row) {
                                              const std::string line = progressCsvLine(row);
                                              out.write(line.data(), qint64(line.size()));
                                          });
    written = written && out.commit();
    if (!written) {
        out.cancelWriting();
        m_dialogs.showMessage("De oefeningen konden niet bewaard worden.", "BEWAREN",
                              DialogIcon::Exclamation);
        return false;
    }
    m_dialogs.showMessage("De oefeningen zijn bewaard in\r\n" + ui::utf8(file), "BEWAREN",
                          DialogIcon::Information);
    return true;
}

void ProgressScreen::deleteShownChild()
{
    const auto shown = std::find_if(m_children.begin(), m_children.end(),
                                    [this](const ChildSummary& c) { return c.key == m_shown; });
    if (shown == m_children.end())
        return;
    if (!m_dialogs.askYesNo("Wil je alles wissen wat van " + shown->name +
                                " bewaard is ?\r\n\r\nDit kan niet ongedaan gemaakt worden.",
                            "KIND WISSEN", DialogIcon::Exclamation))
        return;
    if (!m_store.deleteChild(m_shown))
        m_dialogs.showMessage("Het wissen is niet gelukt.", "KIND WISSEN", DialogIcon::Exclamation);
    loadChildren();
}

void ProgressScreen::closeForGood()
{
    m_closing = true;
    close();
}

void ProgressScreen::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        Q_EMIT closeRequested();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ProgressScreen::closeEvent(QCloseEvent* event)
{
    // A close from the window manager goes the same way as "Sluiten".
    if (!m_closing) {
        event->ignore();
        Q_EMIT closeRequested();
        return;
    }
    QWidget::closeEvent(event);
}
