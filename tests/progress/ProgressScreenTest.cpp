// The parent's view on a small database whose every figure is known.
#include "progress/ui/ProgressScreen.h"
#include "ProgressFixture.h"
#include "ThreeMonths.h"
#include "platform/AdultNotes.h"
#include "support/FakeClock.h"
#include "support/ScriptedDialogs.h"
#include "ui/Makers.h"
#include "ui/ScreenColours.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFontInfo>
#include <QLineSeries>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableWidget>
#include <QTest>
#include <QValueAxis>

#include <thread>

namespace {
ExerciseRecord numbered(const std::string& id, int number, std::int64_t checkedMs, bool right,
                        int seconds, const std::string& unit, int corrections = 0)
{
    ExerciseRecord e = exerciseOf(number, at(checkedMs), right, seconds, unit);
    e.id = id;
    e.corrections = corrections;
    return e;
}

// Lotte yesterday 2 of 3 right, today 1 of 2 in "vanzelf"; Sem today 1 of 1.
struct ViewFixture {
    StoreFixture db;
    FakeClock clock{at(kMorningMs + 3'600'000)};
    ScriptedDialogs dialogs;
    std::unique_ptr<ProgressScreen> screen;

    ViewFixture()
    {
        SeriesRecord yesterday = seriesOf("Lotte", at(kMorningMs - kDayMs), {2, 10});
        yesterday.id = "s1";
        yesterday.points = 2;
        yesterday.ended = at(kMorningMs - kDayMs + 30'000);
        ProgressStore& s = *db.store;
        s.recordExercise(yesterday, numbered("e1", 1, kMorningMs - kDayMs + 4000, true, 4, "AB"));
        s.recordExercise(yesterday,
                         numbered("e2", 2, kMorningMs - kDayMs + 10000, false, 6, "AB", 2));
        s.recordExercise(yesterday, numbered("e3", 3, kMorningMs - kDayMs + 20000, true, 8, "ABC"));
        // In "vanzelf": the ladder chose the rows, beginning at three colours.
        SeriesRecord today = seriesOf("Lotte", at(kMorningMs), {3, 10, false, true, false, true});
        today.id = "s2";
        s.recordExercise(today, numbered("e4", 1, kMorningMs + 3000, false, 3, "ABC"));
        today.points = 1;
        s.recordExercise(today, numbered("e5", 2, kMorningMs + 9000, true, 6, "ABC"));
        SeriesRecord sem = seriesOf("Sem", at(kMorningMs), {2, 10});
        sem.id = "s3";
        sem.points = 1;
        s.recordExercise(sem, numbered("e6", 1, kMorningMs + 1000, true, 1, "AB"));
        screen = std::make_unique<ProgressScreen>(s, clock, dialogs, false);
    }

    QTableWidget* table(const char* name) const { return screen->findChild<QTableWidget*>(name); }
    QStringList row(const char* name, int r) const
    {
        QStringList cells;
        QTableWidget* t = table(name);
        for (int c = 0; c < t->columnCount(); ++c)
            cells << (t->item(r, c) ? t->item(r, c)->text() : QString());
        return cells;
    }
    QList<QPointF> points(int chart) const
    {
        auto* view = screen->findChild<QChartView*>(QString("grfDag%1").arg(chart));
        return static_cast<QLineSeries*>(view->chart()->series().front())->points();
    }
};

QList<double> values(const QList<QPointF>& points)
{
    QList<double> ys;
    for (const QPointF& p : points)
        ys << p.y();
    return ys;
}
} // namespace

TEST(ProgressScreen, ShowsEveryChildAndTheFiguresOfTheOneWhoPlayedLast)
{
    ViewFixture f;
    ASSERT_EQ(f.table("lstKinderen")->rowCount(), 2);
    EXPECT_EQ(f.row("lstKinderen", 0).mid(2), (QStringList{"5", "60%"}));
    EXPECT_EQ(f.row("lstKinderen", 0)[0], "Lotte");
    EXPECT_EQ(f.row("lstKinderen", 1),
              (QStringList{"Sem", f.row("lstKinderen", 1)[1], "1", "100%"}));
    EXPECT_EQ(f.screen->shownChild(), "lotte");
    EXPECT_EQ(f.table("lstKinderen")->currentRow(), 0);

    // Thirty days: yesterday and today.
    EXPECT_EQ(values(f.points(0)), (QList<double>{3, 2}));
    ASSERT_EQ(f.points(1).size(), 2);
    EXPECT_NEAR(f.points(1)[0].y(), 200.0 / 3, 1e-9);
    EXPECT_EQ(f.points(1)[1].y(), 50);
    EXPECT_EQ(values(f.points(2)), (QList<double>{6, 4.5}));
    EXPECT_EQ(f.points(0)[1].x() - f.points(0)[0].x(), double(kDayMs));
    // A count's axis is marked at whole numbers only, and reaches above the highest day so that
    // its dot is whole: 0, 1, 2, 3, 4.
    QChart* chart = f.screen->findChild<QChartView*>("grfDag0")->chart();
    auto* counts = static_cast<QValueAxis*>(chart->axes(Qt::Vertical).front());
    EXPECT_EQ(counts->max(), 4);
    EXPECT_EQ(counts->tickCount(), 5);
    // Today's dot stands clear of the right edge: a dot is some 4 % of a small plot wide.
    auto* days = qobject_cast<QCategoryAxis*>(chart->axes(Qt::Horizontal).front());
    ASSERT_NE(days, nullptr);
    const double span = days->max() - days->min();
    EXPECT_GE((days->max() - f.points(0)[1].x()) / span, 0.035);
    // Marked on whole days up to today, never a day to come.
    EXPECT_EQ(days->categoriesLabels(), (QStringList{"17-11", "27-11", "6-12", "16-12"}));
    // So does a day all right on the share's axis, which is still marked 0, 25, ... 100.
    auto* shares = static_cast<QValueAxis*>(
        f.screen->findChild<QChartView*>("grfDag1")->chart()->axes(Qt::Vertical).front());
    EXPECT_GE((shares->max() - 100) / shares->max(), 0.035);
    EXPECT_LT(shares->max(), 125);
    EXPECT_EQ(shares->tickType(), QValueAxis::TicksDynamic);
    EXPECT_EQ(shares->tickAnchor(), 0);
    EXPECT_EQ(shares->tickInterval(), 25);

    // The hardest pattern first.
    ASSERT_EQ(f.table("lstPatronen")->rowCount(), 2);
    EXPECT_EQ(f.row("lstPatronen", 0), (QStringList{"AB", "2", "2", "50%", "5,0"}));
    EXPECT_EQ(f.row("lstPatronen", 1), (QStringList{"ABC", "3", "3", "67%", "5,7"}));
    ASSERT_EQ(f.table("lstReeksen")->rowCount(), 2);
    EXPECT_EQ(f.row("lstReeksen", 0).mid(1), (QStringList{"vanzelf", "2/10", "50%", "1", "bezig"}));
    EXPECT_EQ(f.row("lstReeksen", 1).mid(1), (QStringList{"2", "3/10", "67%", "2", "afgebroken"}));

    // Today only (the week holds both days; a new day with nothing played holds none).
    f.screen->setPeriod(ProgressPeriod::Week);
    EXPECT_EQ(values(f.points(0)), (QList<double>{3, 2}));
    f.clock.advanceMs(7 * kDayMs);
    f.screen->setPeriod(ProgressPeriod::Week);
    EXPECT_TRUE(f.points(0).isEmpty());
    EXPECT_EQ(f.table("lstPatronen")->rowCount(), 0);
    EXPECT_EQ(f.table("lstReeksen")->rowCount(), 2); // the recent series whatever the period
    f.screen->setPeriod(ProgressPeriod::All);
    EXPECT_EQ(values(f.points(0)), (QList<double>{3, 2}));

    // Choosing the other child in the list.
    f.table("lstKinderen")->setCurrentCell(1, 0);
    EXPECT_EQ(f.screen->shownChild(), "sem");
    EXPECT_EQ(values(f.points(0)), (QList<double>{1}));
}

TEST(ProgressScreen, ExportsOneChildOrAllAsTheseExactBytes)
{
    ViewFixture f;
    const auto file = f.db.folder.file("export.csv");
    QString suggested;
    f.screen->setFileChooser([&](const QString& s) {
        suggested = s;
        return QString::fromStdString(file.string());
    });
    ASSERT_TRUE(f.screen->exportExercises(false));
    EXPECT_TRUE(suggested.endsWith("zommel-lotte-2026-12-16.csv"));
    const std::string header = "kind,reeks,oefening,nummer,tijd,datum,patroon,kleuren,goed,"
                               "rondjes_goed,verbeteringen,seconden,tijd_op,punten,taak,familie,"
                               "moeilijkheid\r\n";
    const std::string lotte = "Lotte,s1,e1,1,2026-12-15T10:00:04.000Z,2026-12-15,AB,2,1,6,0,4.000,"
                              "0,1,verder,AB,gewoon\r\n"
                              "Lotte,s1,e2,2,2026-12-15T10:00:10.000Z,2026-12-15,AB,2,0,3,2,6.000,"
                              "0,0,verder,AB,gewoon\r\n"
                              "Lotte,s1,e3,3,2026-12-15T10:00:20.000Z,2026-12-15,ABC,3,1,6,0,8.000,"
                              "0,1,verder,ABC,gewoon\r\n"
                              "Lotte,s2,e4,1,2026-12-16T10:00:03.000Z,2026-12-16,ABC,3,0,3,0,3.000,"
                              "0,0,verder,ABC,gewoon\r\n"
                              "Lotte,s2,e5,2,2026-12-16T10:00:09.000Z,2026-12-16,ABC,3,1,6,0,6.000,"
                              "0,1,verder,ABC,gewoon\r\n";
    EXPECT_EQ(readBytes(file), header + lotte);

    ASSERT_TRUE(f.screen->exportExercises(true));
    const std::string all = readBytes(file);
    EXPECT_EQ(all.size(), (header + lotte).size() +
                              std::string("Sem,s3,e6,1,2026-12-16T10:00:01.000Z,2026-12-16,AB,2,1,"
                                          "6,0,1.000,0,1,verder,AB,gewoon\r\n")
                                  .size());
    EXPECT_NE(all.find("\r\nSem,s3,e6,1,2026-12-16T10:00:01.000Z,2026-12-16,AB,2,1,6,0,1.000,0,1,"
                       "verder,AB,gewoon\r\n"
                       "Lotte,s2,e4"),
              std::string::npos);
    EXPECT_EQ(f.dialogs.shown.back().title, "BEWAREN");

    // Cancelled, or into a folder that is not there: nothing claimed.
    f.screen->setFileChooser([](const QString&) { return QString(); });
    EXPECT_FALSE(f.screen->exportExercises(false));
    f.screen->setFileChooser([&](const QString&) {
        return QString::fromStdString(f.db.folder.file("no/such/folder/x.csv").string());
    });
    EXPECT_FALSE(f.screen->exportExercises(false));
    EXPECT_EQ(f.dialogs.shown.back().text, "De oefeningen konden niet bewaard worden.");
}

TEST(ProgressScreen, DeletesAChildOnlyAfterYes)
{
    ViewFixture f;
    f.dialogs.yesNoAnswers = {false, true};
    f.screen->deleteShownChild();
    EXPECT_EQ(f.screen->children().size(), 2u);
    f.screen->deleteShownChild();
    ASSERT_EQ(f.screen->children().size(), 1u);
    EXPECT_EQ(f.screen->children()[0].name, "Sem");
    EXPECT_EQ(f.screen->shownChild(), "sem");
    EXPECT_NE(f.dialogs.shown[0].text.find("Lotte"), std::string::npos);
    // Enter in the question keeps the child: "Nee" is its default.
    EXPECT_EQ(f.dialogs.shown[0].kind, ScriptedDialogs::Shown::Kind::BeforeLoss);
    EXPECT_EQ(f.db.store->recentSeries("lotte", 10)->size(), 0u);
}

TEST(ProgressScreen, MergesTwoChildrenIntoTheNameTheParentKeepsOnlyAfterYes)
{
    ViewFixture f;
    QStringList deleted;
    QObject::connect(f.screen.get(), &ProgressView::childDeleted,
                     [&](const QString& key) { deleted << key; });
    ASSERT_EQ(f.screen->shownChild(), "lotte");
    f.screen->setMergeChooser([] { return ChildMergeChoice{"lotte", "sem"}; });
    // No is the default; the parent says No first.
    f.dialogs.yesNoAnswers = {false, true};
    f.screen->mergeShownChild();
    ASSERT_EQ(f.dialogs.shown.size(), 1u);
    EXPECT_TRUE(f.dialogs.shown[0].noByDefault);
    EXPECT_EQ(f.dialogs.shown[0].title, "KINDEREN SAMENVOEGEN");
    EXPECT_EQ(f.dialogs.shown[0].text.substr(0, 29), "Alles van Lotte komt bij Sem.");
    EXPECT_EQ(f.screen->children().size(), 2u);
    EXPECT_TRUE(deleted.isEmpty());

    f.screen->mergeShownChild();
    ASSERT_EQ(f.screen->children().size(), 1u);
    EXPECT_EQ(f.screen->children()[0].name, "Sem");
    EXPECT_EQ(f.screen->children()[0].exercises, 6);
    EXPECT_EQ(f.screen->shownChild(), "sem");
    EXPECT_EQ(deleted, QStringList{"lotte"});
    EXPECT_EQ(f.db.store->recentSeries("sem", 10)->size(), 3u);
    // With one child left there is nothing to merge with.
    EXPECT_FALSE(f.screen->findChild<QPushButton*>("cmdSamenvoegen")->isEnabled());
}

namespace {
// The text of a PDF as pdftotext reads it; empty where poppler's tools are not installed.
QString pdfText(const QString& file)
{
    const QString tool = QStandardPaths::findExecutable("pdftotext");
    if (tool.isEmpty())
        return {};
    QProcess p;
    p.start(tool, {"-layout", file, "-"});
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput());
}
} // namespace

TEST(ProgressScreen, WritesAOnePageReportOfTheShownChildAsPdf)
{
    ViewFixture f;
    ASSERT_TRUE(playThreeMonths(*f.db.store, "Noor Zoë", kMorningMs - 92 * kDayMs, 3));
    f.screen = std::make_unique<ProgressScreen>(*f.db.store, f.clock, f.dialogs, false);
    f.screen->showChild("noor zoë");
    ASSERT_EQ(f.screen->shownChild(), "noor zoë");
    const QString file = QString::fromStdString(f.db.folder.file("verslag.pdf").string());
    QString suggested;
    f.screen->setReportFileChooser([&](const QString& s) {
        suggested = s;
        return file;
    });
    ASSERT_TRUE(f.screen->saveReport());
    EXPECT_TRUE(suggested.endsWith("zommel-verslag-noor-zoë-2026-12-16.pdf"))
        << suggested.toStdString();
    EXPECT_EQ(f.dialogs.shown.back().title, "VERSLAG");

    QFile pdf(file);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF-1."));
    EXPECT_TRUE(bytes.trimmed().endsWith("%%EOF"));
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") +
                  bytes.count("/Type /Page>") + bytes.count("/Type /Page "),
              1);

    const QString text = pdfText(file);
    if (text.isEmpty())
        GTEST_SKIP()
            << "pdftotext (poppler-utils) is not installed: only the structure was checked";
    const struct {
        const char* words;
    } expected[] = {{"Verslag van Noor Zoë"},
                    {"Wat Noor Zoë nu kan"},
                    {"verder"},
                    {"Groei"},
                    {"september 2026"},
                    {"december 2026"},
                    {"Wat nog moeilijk is"},
                    {"Laatste reeksen"},
                    {"16-12-2026"}};
    for (const auto& e : expected)
        EXPECT_TRUE(text.contains(QString::fromUtf8(e.words))) << e.words << "\n"
                                                               << text.toStdString();
    // Lotte's figures are not in Noor's report.
    EXPECT_FALSE(text.contains("Lotte"));
}

TEST(ProgressScreen, AReportOfAChildWhoHardlyPlayedSaysSoAndAMissingPrinterIsTold)
{
    ViewFixture f;
    f.screen->showChild("sem");
    const QString file = QString::fromStdString(f.db.folder.file("sem.pdf").string());
    f.screen->setReportFileChooser([&](const QString&) { return file; });
    ASSERT_TRUE(f.screen->saveReport());
    const QString text = pdfText(file);
    if (!text.isEmpty()) {
        EXPECT_TRUE(text.contains("heeft nog te weinig gespeeld")) << text.toStdString();
    }
    f.screen->setReportFileChooser([&](const QString&) {
        return QString::fromStdString(f.db.folder.file("no/such/folder/x.pdf").string());
    });
    EXPECT_FALSE(f.screen->saveReport());
    EXPECT_EQ(f.dialogs.shown.back().text, "Het verslag kon niet bewaard worden.");
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        EXPECT_FALSE(f.screen->printReport());
        EXPECT_EQ(f.dialogs.shown.back().text.substr(0, 46),
                  "Er is op deze computer geen printer ingesteld.");
    }
}

TEST(ProgressScreen, DaysWithoutPlayLeaveAGapAndALongAllGoesByTheWeekWithItsYears)
{
    ViewFixture f;
    // Bo played on the 10th, 11th and 14th of December, and once in November a year before.
    for (std::int64_t daysAgo : {6, 5, 2, 391}) {
        SeriesRecord s = seriesOf("Bo", at(kMorningMs - daysAgo * kDayMs));
        ASSERT_TRUE(f.db.store->recordExercise(
            s, exerciseOf(1, at(kMorningMs - daysAgo * kDayMs + 1000), true, 3)));
    }
    f.screen = std::make_unique<ProgressScreen>(*f.db.store, f.clock, f.dialogs, false);
    f.screen->showChild("bo");
    f.screen->setPeriod(ProgressPeriod::Month);
    QChart* perDay = f.screen->findChild<QChartView*>("grfDag0")->chart();
    const auto lines = [&] {
        QList<int> sizes;
        for (QAbstractSeries* s : perDay->series())
            if (s->type() == QAbstractSeries::SeriesTypeLine)
                sizes << static_cast<QLineSeries*>(s)->count();
        return sizes;
    };
    EXPECT_EQ(lines(), (QList<int>{2, 1})) << "no line across the 12th and 13th";
    EXPECT_EQ(perDay->title(), "Oefeningen per dag");

    f.screen->setPeriod(ProgressPeriod::All);
    EXPECT_EQ(perDay->title(), "Oefeningen per week");
    // November 2025 alone, then the two weeks of December 2026 one after the other.
    EXPECT_EQ(lines(), (QList<int>{1, 2}));
    auto* axis = qobject_cast<QCategoryAxis*>(perDay->axes(Qt::Horizontal).front());
    ASSERT_NE(axis, nullptr);
    const QStringList marks = axis->categoriesLabels();
    // (The plot at the design size is narrow: it keeps the first and the last mark.)
    ASSERT_GE(marks.size(), 2);
    EXPECT_EQ(marks.front(), "20-11-25");
    EXPECT_EQ(marks.back(), marks.size() == 2 ? "16-12-26" : "16-12");
    // The seconds read with a decimal comma, as in the tables.
    for (const char* name : {"grfDag2", "grfNiveau"}) {
        QChart* chart = f.screen->findChild<QChartView*>(name)->chart();
        EXPECT_TRUE(chart->localizeNumbers()) << name;
        EXPECT_EQ(chart->locale().decimalPoint(), ",") << name;
    }
}

TEST(ProgressScreen, NamesStandWholeAndNoTextIsSmallerThanElevenPixelsAtEverySize)
{
    StoreFixture db;
    const char* names[] = {"Daan 2",          "Daan 11",           "Sanne", "Zo\xC3\xAB-Anna Maria",
                           "Alexander Sofie", "Alexandra-Sophie K"}; // 14, 15 and 18 letters
    for (const char* name : names)
        ASSERT_TRUE(db.store->recordExercise(seriesOf(name, at(kMorningMs)),
                                             exerciseOf(1, at(kMorningMs + 1000), true)));
    FakeClock clock{at(kMorningMs + 3'600'000)};
    ScriptedDialogs dialogs;
    const QSize screens[] = {{640, 480}, {1024, 600}, {1280, 1024}, {3840, 2160}};
    for (const QSize& size : screens) {
        const auto scale = ui::LayoutScale::fixed(scaleToFit(size.width(), size.height()));
        ProgressScreen screen(*db.store, clock, dialogs, false, scale);
        screen.show();
        QCoreApplication::processEvents();
        auto* table = screen.findChild<QTableWidget*>("lstKinderen");
        const QFontMetrics metrics(table->font());
        const int margin =
            table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table);
        ASSERT_EQ(table->rowCount(), 6);
        for (int row = 0; row < table->rowCount(); ++row) {
            const QString text = table->item(row, 0)->text();
            const QString whole = table->item(row, 0)->toolTip();
            EXPECT_EQ(text, whole.size() <= 15 ? whole : whole.left(15) + QChar(0x2026));
            EXPECT_GE(table->columnWidth(0), metrics.horizontalAdvance(text) + 2 * margin)
                << text.toStdString() << " at " << size.width();
            EXPECT_GE(table->rowHeight(row), metrics.height()) << size.width();
        }
        // The figures still fit beside the names.
        EXPECT_LE(table->columnWidth(0) + table->columnWidth(2) + table->columnWidth(3),
                  table->viewport()->width())
            << size.width();
        for (QWidget* w : screen.findChildren<QWidget*>())
            if (w->isVisible() && !w->font().family().isEmpty()) {
                EXPECT_GE(QFontInfo(w->font()).pixelSize(), 11)
                    << w->metaObject()->className() << " at " << size.width();
            }
        for (QChartView* view : screen.findChildren<QChartView*>())
            for (QAbstractAxis* axis : view->chart()->axes())
                EXPECT_GE(QFontInfo(axis->labelsFont()).pixelSize(), 11)
                    << view->objectName().toStdString() << " at " << size.width();
        // The marks of options and switches grow with their text.
        for (QAbstractButton* button : screen.findChildren<QAbstractButton*>()) {
            const bool radio = qobject_cast<QRadioButton*>(button) != nullptr;
            if (!radio && qobject_cast<QCheckBox*>(button) == nullptr)
                continue;
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            const QRect mark = button->style()->subElementRect(
                radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &option,
                button);
            EXPECT_GE(mark.height() * 10, QFontMetrics(button->font()).height() * 6)
                << button->objectName().toStdString() << " at " << size.width();
        }
    }
}

TEST(ProgressScreen, EveryControlHasANameAndIsReachedByTheKeyboard)
{
    ViewFixture f;
    // The screen's own controls (not the parts Qt builds inside a table).
    for (QWidget* w : f.screen->findChildren<QWidget*>()) {
        if (w->objectName().isEmpty() || w->objectName().startsWith("qt_"))
            continue;
        if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QTableWidget*>(w) ||
            qobject_cast<QChartView*>(w)) {
            EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
            if (!qobject_cast<QChartView*>(w)) {
                EXPECT_NE(w->focusPolicy() & Qt::TabFocus, 0) << w->objectName().toStdString();
            }
        }
    }
    EXPECT_EQ(f.screen->findChild<QChartView*>("grfDag0")->accessibleDescription(),
              "15-12-2026: 3, 16-12-2026: 2");
}

// The share of the control's edge, one pixel in, that shows the program's focus colour.
double framedShare(const QImage& window, QWidget* screen, QWidget* control)
{
    const QRect r =
        QRect(control->mapTo(screen, QPoint(0, 0)), control->size()).adjusted(1, 1, -1, -1);
    const QRgb blue = ui::toQColor(screen_colours::kFocusFrame).rgb();
    int edge = 0, framed = 0;
    const auto look = [&](int x, int y) {
        ++edge;
        framed += (window.pixel(x, y) & 0xffffff) == (blue & 0xffffff);
    };
    for (int x = r.left(); x <= r.right(); ++x) {
        look(x, r.top());
        look(x, r.bottom());
    }
    for (int y = r.top() + 1; y < r.bottom(); ++y) {
        look(r.left(), y);
        look(r.right(), y);
    }
    return edge ? double(framed) / edge : 0.0;
}

TEST(ProgressScreen, ByKeysAloneEveryStopShowsTheProgramsFrame)
{
    ViewFixture f;
    f.screen->show();
    f.screen->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.screen.get()));
    QWidget* first = QApplication::focusWidget();
    ASSERT_NE(first, nullptr);
    std::vector<QWidget*> stops;
    QWidget* at = first;
    do {
        stops.push_back(at);
        const QImage window = f.screen->grab().toImage();
        const double share = framedShare(window, f.screen.get(), at);
        EXPECT_GT(share, 0.9) << at->objectName().toStdString() << " ("
                              << at->metaObject()->className() << "): " << share;
        // Nothing else wears the frame at the same time.
        if (!stops.empty() && stops.size() > 1) {
            EXPECT_LT(framedShare(window, f.screen.get(), stops[stops.size() - 2]), 0.5)
                << stops[stops.size() - 2]->objectName().toStdString();
        }
        QTest::keyClick(at, Qt::Key_Tab);
        at = QApplication::focusWidget();
    } while (at != nullptr && at != first && stops.size() < 40);
    EXPECT_EQ(at, first) << "Tab comes round";
    // The child list, three buttons, the lock, "Sluiten", the period, five plots, two tables.
    EXPECT_GE(stops.size(), 14u);
}

TEST(ProgressScreen, PlotsTheLevelInVanzelfOverTimeBesideEachKindsDifficultyOnOneScale)
{
    ViewFixture f;
    // Lotte plays "vanzelf" yesterday and today; Sem never does.
    SeriesRecord ladder = seriesOf("Lotte", at(kMorningMs - kDayMs + 60'000));
    const auto play = [&](std::int64_t ms, double ability, const std::string& kind,
                          double difficulty) {
        ExerciseRecord e = exerciseOf(1, at(ms), true, 3, kind);
        e.ratings = RatingsAfter{{ability, 1, 0}, kind, {difficulty, 25, 6}, ability - 0.1};
        ASSERT_TRUE(f.db.store->recordExercise(ladder, e));
    };
    play(kMorningMs - kDayMs + 70'000, -1.04, "AB", -2.5);
    play(kMorningMs - kDayMs + 80'000, -0.55, "AAB", -1.7);
    play(kMorningMs + 1'800'000, 0.26, "ABC", 0.3);
    ASSERT_TRUE(f.db.store->setDifficulty("ABCD", Rating{1.46, 40, 12}));
    f.screen->showChild("lotte");

    auto* level = f.screen->findChild<QChartView*>("grfNiveau");
    auto* kinds = f.screen->findChild<QChartView*>("grfMoeilijkheid");
    ASSERT_TRUE(level && kinds);
    const QList<QPointF> points =
        static_cast<QLineSeries*>(level->chart()->series().front())->points();
    ASSERT_EQ(points.size(), 3);
    EXPECT_EQ(values(points), (QList<double>{-1.04, -0.55, 0.26}));
    EXPECT_EQ(points[2].x() - points[0].x(), double(kDayMs + 1'800'000 - 70'000));

    auto* bars = static_cast<QBarSeries*>(kinds->chart()->series().front())->barSets().front();
    QList<double> heights;
    for (int i = 0; i < bars->count(); ++i)
        heights << bars->at(i);
    EXPECT_EQ(heights, (QList<double>{-2.5, -1.7, 0.3, 1.46})) << "easiest first";
    EXPECT_EQ(
        static_cast<QBarCategoryAxis*>(kinds->chart()->axes(Qt::Horizontal).front())->categories(),
        (QStringList{"AB", "AAB", "ABC", "ABCD"}));
    // Both on one scale around every value (-2.5 .. 1.46), marked at whole steps, few enough
    // for the low plot to show each label: -4, -2, 0, 2.
    for (QChartView* view : {level, kinds}) {
        auto* y = static_cast<QValueAxis*>(view->chart()->axes(Qt::Vertical).front());
        EXPECT_EQ(y->min(), -4);
        EXPECT_EQ(y->max(), 2);
        EXPECT_EQ(y->tickCount(), 4);
    }
    EXPECT_EQ(level->accessibleDescription(), "15-12-2026: -0,6, 16-12-2026: 0,3");
    EXPECT_EQ(kinds->accessibleDescription(), "AB: -2,5, AAB: -1,7, ABC: 0,3, ABCD: 1,5");

    // Today only, a week later: nothing in the period; the kinds stay.
    f.clock.advanceMs(7 * kDayMs);
    f.screen->setPeriod(ProgressPeriod::Week);
    EXPECT_TRUE(static_cast<QLineSeries*>(level->chart()->series().front())->points().isEmpty());
    EXPECT_EQ(level->accessibleDescription(), "niet in vanzelf gespeeld");
    // The empty plot still reads as the period: its days are those of the plots per day.
    QChartView* perDay = f.screen->findChild<QChartView*>("grfDag0");
    const auto marks = [](QChartView* view) {
        return qobject_cast<QCategoryAxis*>(view->chart()->axes(Qt::Horizontal).front())
            ->categoriesLabels();
    };
    // (A narrow plot keeps only its first and last mark.)
    EXPECT_EQ(marks(level), (QStringList{"17-12", "19-12", "21-12", "23-12"}));
    EXPECT_EQ(marks(perDay).front(), marks(level).front());
    EXPECT_EQ(marks(perDay).back(), marks(level).back());
    f.screen->setPeriod(ProgressPeriod::All);
    f.table("lstKinderen")->setCurrentCell(1, 0);
    EXPECT_TRUE(static_cast<QLineSeries*>(level->chart()->series().front())->points().isEmpty());
    EXPECT_EQ(kinds->accessibleDescription(), "AB: -2,5, AAB: -1,7, ABC: 0,3, ABCD: 1,5");
}

TEST(ProgressScreen, HowHardVanzelfIsIsChosenAndRememberedPerChild)
{
    ViewFixture f;
    const auto option = [&](int i) {
        return f.screen->findChild<QRadioButton*>(QString("optVanzelf%1").arg(i));
    };
    ASSERT_NE(option(2), nullptr);
    EXPECT_EQ(option(0)->text(), "makkelijk");
    EXPECT_EQ(option(1)->text(), "gewoon");
    EXPECT_EQ(option(2)->text(), "uitdagend");
    EXPECT_EQ(f.screen->shownChild(), "lotte");
    EXPECT_TRUE(option(1)->isChecked()) << "a child never set plays gewoon";

    option(2)->click();
    EXPECT_EQ(f.db.store->challenge("Lotte"), ladder::Challenge::Hard);
    EXPECT_EQ(f.db.store->challenge("Sem"), ladder::Challenge::Usual);

    f.screen->showChild("sem");
    EXPECT_TRUE(option(1)->isChecked());
    option(0)->click();
    f.screen->showChild("lotte");
    EXPECT_TRUE(option(2)->isChecked());

    // Kept in the file, for the next run.
    f.screen.reset();
    f.db.reopen();
    EXPECT_EQ(f.db.store->challenge("lotte"), ladder::Challenge::Hard);
    EXPECT_EQ(f.db.store->challenge("Sem"), ladder::Challenge::Easy);
    EXPECT_TRUE(f.dialogs.shown.empty());
}

// Faults the child cannot mend are told here, where the adult looks, the newest first, also
// those that come from another thread while the view is open.
TEST(ProgressScreen, ShowsTheAdultsNotesAndThoseThatComeWhileItIsOpen)
{
    ViewFixture f;
    AdultNotes notes(nullptr);
    f.screen->show();
    f.screen->showNotes(notes);
    auto* text = f.screen->findChild<QPlainTextEdit*>("txtMeldingen");
    ASSERT_NE(text, nullptr);
    EXPECT_FALSE(text->isVisible()) << "no notes, no room taken";

    notes.add("De voortgang kon niet bewaard worden; er wordt gewoon verder gespeeld.");
    std::thread([sink = notes.sink()] {
        sink("ZOMMEL kan de klassenserver nu niet gebruiken.");
    }).join();
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(text->isVisible());
    EXPECT_EQ(text->toPlainText(),
              QString::fromUtf8("\u2022 ZOMMEL kan de klassenserver nu niet gebruiken.\n"
                                "\u2022 De voortgang kon niet bewaard worden; er wordt gewoon "
                                "verder gespeeld."));
    EXPECT_FALSE(text->accessibleName().isEmpty());

    // Closed, the view hears of no more notes.
    f.screen.reset();
    notes.add("Nog een melding.");
    QCoreApplication::sendPostedEvents();
}
