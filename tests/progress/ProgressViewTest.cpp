// The parent's view on a small database whose every figure is known.
#include "progress/ui/ProgressView.h"
#include "ProgressFixture.h"
#include "ThreeMonths.h"
#include "platform/AdultNotes.h"
#include "platform/Twips.h"
#include "progress/ui/PatternCircles.h"
#include "progress/ui/ScaledControls.h"
#include "support/FakeClock.h"
#include "support/ScriptedDialogs.h"
#include "ui/ColouredWidgets.h"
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
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QValueAxis>

#include <map>
#include <thread>

namespace {
// Builds on exerciseOf and then overwrites two fields. The fixed id is what lets the export tests
// compare whole rows byte for byte, and corrections defaults to 0 so that only the tests about
// them need to name a number. The time is passed as milliseconds and turned into a time point
// here.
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
    // The order of these members matters: they are destroyed in reverse, so the view goes first
    // and the store, the clock and the dialogs it was given outlive it. Keep screen last when
    // adding a member that the view uses.
    StoreFixture db;
    // One hour after kMorningMs, which the exported rows show to be 10:00 UTC on 16 December 2026.
    // All the records made below therefore lie in the past of this clock, and "today" is the 16th.
    FakeClock clock{at(kMorningMs + 3'600'000)};
    ScriptedDialogs dialogs;
    std::unique_ptr<ProgressView> screen;

    ViewFixture()
    {
        // The settings begin with the number of colours and the planned number of exercises, so
        // {2, 10} is read back in the table as "2 kleuren" and, after three exercises, as "3/10".
        SeriesRecord yesterday = seriesOf("Lotte", at(kMorningMs - kDayMs), {2, 10});
        yesterday.id = "s1";
        yesterday.points = 2;
        // With an end time and only 3 of the 10 exercises done, this series is shown as
        // "afgebroken". The two series of today get no end time and are shown as "bezig".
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
        // Each call to recordExercise carries the series as it stands at that moment. The points
        // are raised between the two calls, and the table is expected to show 1, so the later call
        // must bring the stored series up to date.
        today.points = 1;
        s.recordExercise(today, numbered("e5", 2, kMorningMs + 9000, true, 6, "ABC"));
        SeriesRecord sem = seriesOf("Sem", at(kMorningMs), {2, 10});
        sem.id = "s3";
        sem.points = 1;
        s.recordExercise(sem, numbered("e6", 1, kMorningMs + 1000, true, 1, "AB"));
        // Built only after the six exercises are in the store, so the first figures it shows
        // already include them. Tests that write more records must make the view read again, by
        // showChild, by setPeriod or by building a new view.
        screen = std::make_unique<ProgressView>(s, clock, dialogs, false);
    }

    QTableView* table(const char* name) const { return screen->findChild<QTableView*>(name); }
    int rows(const char* name) const { return table(name)->model()->rowCount(); }
    // Reads the cells through the model's display role, so the tests compare the text a parent
    // sees, with its percent signs and decimal commas, and not the numbers behind it.
    QStringList row(const char* name, int r) const
    {
        QStringList cells;
        QAbstractItemModel* t = table(name)->model();
        for (int c = 0; c < t->columnCount(); ++c)
            cells << t->index(r, c).data().toString();
        return cells;
    }
    // Returns the first series of plot grfDag0, grfDag1 or grfDag2, cast without a check. The plot
    // must therefore hold at least one series, also in a period without play, and its first must
    // be a line. Days without play split the line into several series, of which this gives only
    // the first piece.
    QList<QPointF> points(int chart) const
    {
        auto* view = screen->findChild<QChartView*>(QString("grfDag%1").arg(chart));
        return static_cast<QLineSeries*>(view->chart()->series().front())->points();
    }
};

// Keeps only the heights. The places along the time axis are checked apart, where a test cares
// about them.
QList<double> values(const QList<QPointF>& points)
{
    QList<double> ys;
    for (const QPointF& p : points)
        ys << p.y();
    return ys;
}
} // namespace

TEST(ProgressView, ShowsEveryChildAndTheFiguresOfTheOneWhoPlayedLast)
{
    ViewFixture f;
    ASSERT_EQ(f.rows("lstKinderen"), 2);
    // Lotte has 2 of 3 right yesterday and 1 of 2 today, so 5 exercises and 3/5 = 60%. The second
    // column is skipped here, and in Sem's row below it is compared with itself, so its text is
    // not checked by this test.
    EXPECT_EQ(f.row("lstKinderen", 0).mid(2), (QStringList{"5", "60%"}));
    EXPECT_EQ(f.row("lstKinderen", 0)[0], "Lotte");
    EXPECT_EQ(f.row("lstKinderen", 1),
              (QStringList{"Sem", f.row("lstKinderen", 1)[1], "1", "100%"}));
    // A child is known by a key in lower case, while the table shows the name as written. The same
    // key is what showChild and the merge chooser take.
    EXPECT_EQ(f.screen->shownChild(), "lotte");
    EXPECT_EQ(f.table("lstKinderen")->currentIndex().row(), 0);

    // Thirty days: yesterday and today.
    EXPECT_EQ(values(f.points(0)), (QList<double>{3, 2}));
    ASSERT_EQ(f.points(1).size(), 2);
    // Two of three right is 66.66..., which has no exact double, hence the tolerance. The 50 of
    // today is exact and is compared as such.
    EXPECT_NEAR(f.points(1)[0].y(), 200.0 / 3, 1e-9);
    EXPECT_EQ(f.points(1)[1].y(), 50);
    // The mean seconds of a day: (4 + 6 + 8) / 3 = 6 yesterday and (3 + 6) / 2 = 4.5 today. Wrong
    // answers count in the mean as well.
    EXPECT_EQ(values(f.points(2)), (QList<double>{6, 4.5}));
    // The horizontal axis is in milliseconds, and each day's dot stands at the same moment of its
    // day, so neighbouring days lie exactly one kDayMs apart whatever the hour of play.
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
    // (This small plot has room for the first and the last: four were cut short.)
    EXPECT_EQ(days->categoriesLabels(), (QStringList{"17-11", "16-12"}));
    // So does a day all right on the share's axis, which is still marked 0, 25, ... 100.
    auto* shares = static_cast<QValueAxis*>(
        f.screen->findChild<QChartView*>("grfDag1")->chart()->axes(Qt::Vertical).front());
    // At least 3.5 % of the axis must lie above 100, which means a maximum of about 103.6 or more.
    // It must also stay below 125, or the axis would get a mark for a share that cannot exist.
    EXPECT_GE((shares->max() - 100) / shares->max(), 0.035);
    EXPECT_LT(shares->max(), 125);
    // Dynamic ticks are counted from the anchor in steps of the interval, so the marks stay at 0,
    // 25, 50, 75 and 100 although the maximum is no multiple of 25. A fixed number of ticks would
    // divide the odd range evenly and give crooked labels.
    EXPECT_EQ(shares->tickType(), QValueAxis::TicksDynamic);
    EXPECT_EQ(shares->tickAnchor(), 0);
    EXPECT_EQ(shares->tickInterval(), 25);

    // The hardest pattern first.
    ASSERT_EQ(f.rows("lstPatronen"), 2);
    // A B was right at 4 seconds and wrong at 6: 1 of 2 and a mean of 5,0. A B C took 8, 3 and 6
    // seconds with one mistake: 2 of 3 and 17 / 3 = 5,7. The lower share puts A B on top.
    EXPECT_EQ(f.row("lstPatronen", 0), (QStringList{"AB", "verder", "2", "50%", "5,0"}));
    EXPECT_EQ(f.row("lstPatronen", 1), (QStringList{"ABC", "verder", "3", "67%", "5,7"}));
    ASSERT_EQ(f.rows("lstReeksen"), 2);
    // After the skipped first column come the settings, done out of planned, the share right,
    // points, corrections, time-outs and the state. The 2 corrections of yesterday's series are
    // those of exercise e2.
    EXPECT_EQ(f.row("lstReeksen", 0).mid(1),
              (QStringList{"vanzelf, gewoon", "2/10", "50%", "1", "0", "0", "bezig"}));
    EXPECT_EQ(f.row("lstReeksen", 1).mid(1),
              (QStringList{"2 kleuren", "3/10", "67%", "2", "2", "0", "afgebroken"}));

    // Today only (the week holds both days; a new day with nothing played holds none).
    f.screen->setPeriod(ProgressPeriod::Week);
    EXPECT_EQ(values(f.points(0)), (QList<double>{3, 2}));
    // The clock now stands at 23 December, and the week runs from the 17th to the 23rd, so the
    // play of the 16th has just dropped out.
    f.clock.advanceMs(7 * kDayMs);
    // The period is already Week, and the test counts on this call to draw again all the same. If
    // setPeriod returned early for an unchanged period, the plots would keep the figures of the
    // week before.
    f.screen->setPeriod(ProgressPeriod::Week);
    EXPECT_TRUE(f.points(0).isEmpty());
    EXPECT_EQ(f.rows("lstPatronen"), 0);
    EXPECT_EQ(f.rows("lstReeksen"), 2); // the recent series whatever the period
    f.screen->setPeriod(ProgressPeriod::All);
    EXPECT_EQ(values(f.points(0)), (QList<double>{3, 2}));

    // Choosing the other child in the list.
    f.table("lstKinderen")->setCurrentIndex(f.table("lstKinderen")->model()->index(1, 0));
    EXPECT_EQ(f.screen->shownChild(), "sem");
    EXPECT_EQ(values(f.points(0)), (QList<double>{1}));
}

TEST(ProgressView, ExportsOneChildOrAllAsTheseExactBytes)
{
    ViewFixture f;
    const auto file = f.db.folder.file("export.csv");
    QString suggested;
    // The chooser takes the place of the file dialog: it receives the suggested name and returns
    // the path to write. Without it the test would wait for someone to answer a dialog.
    f.screen->setFileChooser([&](const QString& s) {
        suggested = s;
        return QString::fromStdString(file.string());
    });
    ASSERT_TRUE(f.screen->exportExercises(false));
    EXPECT_TRUE(suggested.endsWith("zommel-lotte-2026-12-16.csv"));
    const std::string header = "kind,reeks,oefening,nummer,tijd,datum,patroon,kleuren,goed,"
                               "rondjes_goed,verbeteringen,seconden,tijd_op,punten,taak,familie,"
                               "moeilijkheid\r\n";
    // The bytes fix the form of the file: CRLF line ends, times in UTC, seconds with a point and
    // three decimals, flags as 0 or 1. The colours are those of the exercise and not of the
    // series: e3 is written with 3, although s1 was set to 2 colours.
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
    // Together the two checks pin the whole file down: its size leaves room for exactly one row
    // more than Lotte's export, and the search below fixes where that row stands.
    EXPECT_EQ(all.size(), (header + lotte).size() +
                              std::string("Sem,s3,e6,1,2026-12-16T10:00:01.000Z,2026-12-16,AB,2,1,"
                                          "6,0,1.000,0,1,verder,AB,gewoon\r\n")
                                  .size());
    // Sem's row comes between Lotte's rows of yesterday and of today, since 10:00:01 is earlier
    // than the 10:00:03 of e4. The children are not written one after the other as blocks.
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

TEST(ProgressView, EveryFigureOfTheTablesIsExactAgainstTheExportedRows)
{
    ViewFixture f;
    ASSERT_TRUE(playThreeMonths(*f.db.store, "Noor", kMorningMs - 92 * kDayMs, 11));
    // Time-outs and corrections in the last series, as children make them.
    SeriesRecord quick = seriesOf("Noor", at(kMorningMs + 60'000), {3, 10, true});
    // The four exercises come out as: wrong in 7 seconds, right in 7, wrong and timed out at 15,
    // right in 7 after 3 corrections. That gives 4 tried, 50%, 2 + 2 = 4 points, 3 corrections and
    // 1 time-out, the row checked at the end of this test.
    for (int i = 1; i <= 4; ++i) {
        ExerciseRecord e = numbered("q" + std::to_string(i), i, kMorningMs + 60'000 + i * 15'000,
                                    i % 2 == 0, i == 3 ? 15 : 7, "ABC", i == 4 ? 3 : 0);
        e.timedOut = i == 3;
        e.points = e.right ? 2 : 0;
        // Raised before the exercise is recorded, so that the stored series has the total up to
        // and including this exercise.
        quick.points += e.points;
        ASSERT_TRUE(f.db.store->recordExercise(quick, e));
    }
    // The fixture's view was built before these months were written to the store. A new one starts
    // from the full data.
    f.screen = std::make_unique<ProgressView>(*f.db.store, f.clock, f.dialogs, false);
    f.screen->showChild("noor");
    // The pattern table follows the period, while the export holds all the child's exercises. Only
    // with All do both count the same rows.
    f.screen->setPeriod(ProgressPeriod::All);
    const QString file = QString::fromStdString(f.db.folder.file("noor.csv").string());
    f.screen->setFileChooser([&](const QString&) { return file; });
    ASSERT_TRUE(f.screen->exportExercises(false));

    // The rows as a spreadsheet reads them.
    struct Sums {
        int tried = 0;
        int right = 0;
        long ms = 0;
        int corrections = 0;
        int timedOut = 0;
        int points = 0;
    };
    // Keyed by pattern and task together, such as "AB/verder", because the table has a row for
    // each task of a pattern.
    std::map<std::string, Sums> byPattern;
    std::map<std::string, Sums> bySeries;
    Sums all;
    QFile csv(file);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // The columns by their headings.
    const QStringList headings = QString::fromUtf8(csv.readLine()).trimmed().split(',');
    // Looks columns up by heading, so that a column added or moved does not shift the sums. It
    // uses EXPECT because a gtest ASSERT returns without a value and cannot stand in a lambda that
    // returns one.
    const auto column = [&](const char* heading) {
        const auto at = headings.indexOf(heading);
        EXPECT_GE(at, 0) << heading;
        return at;
    };
    const auto series = column("reeks"), pattern = column("patroon"), task = column("taak"),
               right = column("goed"), seconds = column("seconden"),
               corrections = column("verbeteringen"), late = column("tijd_op"),
               points = column("punten");
    while (!csv.atEnd()) {
        const QStringList cells = QString::fromUtf8(csv.readLine()).trimmed().split(',');
        // A plain split at commas works as long as no field contains one. This check stops the
        // test at the first row where that no longer holds, before cells are read from the wrong
        // column.
        ASSERT_EQ(cells.size(), headings.size());
        // Rounded and not cut off: a decimal fraction times 1000 can land just below the whole
        // number, and truncating would then lose a millisecond.
        const long ms = std::lround(cells[seconds].toDouble() * 1000);
        const std::string patternKey = (cells[pattern] + "/" + cells[task]).toStdString();
        // Adds the row to three tallies at once: its pattern, its series and the total. The map's
        // operator[] creates a tally with zeros the first time a key turns up.
        for (Sums* sums : {&byPattern[patternKey], &bySeries[cells[series].toStdString()], &all}) {
            ++sums->tried;
            sums->right += cells[right].toInt();
            sums->ms += ms;
            sums->corrections += cells[corrections].toInt();
            sums->timedOut += cells[late].toInt();
            sums->points += cells[points].toInt();
        }
    }
    // Guards against a test that passes on too little: with few rows the sums would hardly try the
    // rounding and the grouping.
    ASSERT_GT(all.tried, 300);
    // These texts are made with the figures functions, so this test is about the counting. The
    // written form itself, such as "67%" and "5,7", is fixed with literals in the first test.
    const auto share = [](const Sums& s) {
        return QString::fromStdString(figures::share(s.right, s.tried));
    };
    const auto inSeconds = [](const Sums& s) {
        return QString::fromStdString(figures::seconds(double(s.ms) / s.tried / 1000));
    };

    for (int r = 0; r < f.rows("lstKinderen"); ++r)
        if (f.row("lstKinderen", r)[0] == "Noor") {
            EXPECT_EQ(f.row("lstKinderen", r).mid(2),
                      (QStringList{QString::number(all.tried), share(all)}));
        }
    // Equal numbers of rows, and at() throwing for a pair the export does not have, show a row
    // that is too many, missing or wrongly named.
    ASSERT_EQ(f.rows("lstPatronen"), int(byPattern.size()));
    for (int r = 0; r < f.rows("lstPatronen"); ++r) {
        const QStringList row = f.row("lstPatronen", r);
        const Sums& p = byPattern.at((row[0] + "/" + row[1]).toStdString());
        EXPECT_EQ(row.mid(2), (QStringList{QString::number(p.tried), share(p), inSeconds(p)}))
            << row[0].toStdString();
    }
    // The recent series, newest first: the quick one with its settings, then the others.
    ASSERT_EQ(f.rows("lstReeksen"), 10);
    // The table does not show the ids, so the store is asked for the same ten series in the same
    // order, and row r is matched with entry r.
    const auto recent = f.db.store->recentSeries("noor", 10);
    ASSERT_TRUE(recent);
    for (int r = 0; r < 10; ++r) {
        const QStringList row = f.row("lstReeksen", r);
        const Sums& s = bySeries.at((*recent)[std::size_t(r)].id);
        // Columns 2 to 7 are compared. The last of them, the state, is filled in from the row
        // itself, because the export has no column to derive it from.
        EXPECT_EQ(
            row.mid(2, 6),
            (QStringList{QString("%1/10").arg(s.tried), share(s), QString::number(s.points),
                         QString::number(s.corrections), QString::number(s.timedOut), row[7]}))
            << r;
    }
    EXPECT_EQ(f.row("lstReeksen", 0).mid(1, 6),
              (QStringList{"3 kleuren, 15 seconden", "4/10", "50%", "4", "3", "1"}));
}

TEST(ProgressView, DeletesAChildOnlyAfterYes)
{
    ViewFixture f;
    // The answers are used up in order: No to the first question, Yes to the second. The same call
    // therefore first keeps the child and then deletes it.
    f.dialogs.yesNoAnswers = {false, true};
    f.screen->deleteShownChild();
    EXPECT_EQ(f.screen->children().size(), 2u);
    f.screen->deleteShownChild();
    ASSERT_EQ(f.screen->children().size(), 1u);
    EXPECT_EQ(f.screen->children()[0].name, "Sem");
    // With Lotte gone the view must move to a child who still exists, or it would go on showing a
    // key the store no longer knows.
    EXPECT_EQ(f.screen->shownChild(), "sem");
    EXPECT_NE(f.dialogs.shown[0].text.find("Lotte"), std::string::npos);
    // Enter in the question keeps the child: "Nee" is its default.
    EXPECT_EQ(f.dialogs.shown[0].kind, ScriptedDialogs::Shown::Kind::BeforeLoss);
    // For a deleted child the store still gives a result, with no series in it. An empty list is
    // the proof that the series went along with the name.
    EXPECT_EQ(f.db.store->recentSeries("lotte", 10)->size(), 0u);
}

TEST(ProgressView, MergesTwoChildrenIntoTheNameTheParentKeepsOnlyAfterYes)
{
    ViewFixture f;
    QStringList deleted;
    // Listens for the key of the child who ceases to exist. A refused merge must announce nothing,
    // and an accepted one only the child taken up in the other: the list is compared with exactly
    // "lotte".
    QObject::connect(f.screen.get(), &ProgressScreen::childDeleted,
                     [&](const QString& key) { deleted << key; });
    ASSERT_EQ(f.screen->shownChild(), "lotte");
    // The first key is the child who is taken up, the second the one who stays. The question says
    // it in that order, and swapping them would keep the wrong name.
    f.screen->setMergeChooser([] { return ChildMergeChoice{"lotte", "sem"}; });
    // No is the default; the parent says No first.
    f.dialogs.yesNoAnswers = {false, true};
    f.screen->mergeShownChild();
    ASSERT_EQ(f.dialogs.shown.size(), 1u);
    EXPECT_TRUE(f.dialogs.shown[0].noByDefault);
    EXPECT_EQ(f.dialogs.shown[0].title, "KINDEREN SAMENVOEGEN");
    // Only the first 29 characters, which are exactly this sentence, so the rest of the question
    // can be reworded without touching the test.
    EXPECT_EQ(f.dialogs.shown[0].text.substr(0, 29), "Alles van Lotte komt bij Sem.");
    EXPECT_EQ(f.screen->children().size(), 2u);
    EXPECT_TRUE(deleted.isEmpty());

    f.screen->mergeShownChild();
    ASSERT_EQ(f.screen->children().size(), 1u);
    EXPECT_EQ(f.screen->children()[0].name, "Sem");
    // Lotte's 5 exercises and Sem's 1 make 6, and below their 2 and 1 series make 3: the merge
    // adds and drops nothing.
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

TEST(ProgressView, EachSeriesSaysItsSettingsSoThatItsPointsReadRight)
{
    ViewFixture f;
    // With the time limit a right answer counts twice: 4 points for 2 right.
    SeriesRecord quick = seriesOf("Sem", at(kMorningMs + 600'000), {3, 10, true});
    quick.id = "s4";
    ExerciseRecord late = numbered("e7", 1, kMorningMs + 615'000, false, 15, "ABC");
    late.timedOut = true;
    ASSERT_TRUE(f.db.store->recordExercise(quick, late));
    // The points are set by hand before each record, 2 and then 4, as the running total of the
    // series. The time-out before it brought none.
    quick.points = 2;
    ASSERT_TRUE(f.db.store->recordExercise(
        quick, numbered("e8", 2, kMorningMs + 625'000, true, 8, "ABC", 1)));
    quick.points = 4;
    ASSERT_TRUE(f.db.store->recordExercise(
        quick, numbered("e9", 3, kMorningMs + 635'000, true, 8, "ABC", 2)));
    quick.ended = at(kMorningMs + 640'000);
    // Ended with 3 of its 10 exercises done, so the table must say "afgebroken". Sem's series from
    // the fixture was not ended and stays "bezig".
    ASSERT_TRUE(f.db.store->endSeries(quick));
    f.screen->showChild("sem");
    ASSERT_EQ(f.rows("lstReeksen"), 2);
    EXPECT_EQ(f.row("lstReeksen", 0).mid(1),
              (QStringList{"3 kleuren, 15 seconden", "3/10", "67%", "4", "3", "1", "afgebroken"}));
    EXPECT_EQ(f.row("lstReeksen", 1).mid(1),
              (QStringList{"2 kleuren", "1/10", "100%", "1", "0", "0", "bezig"}));
    QAbstractItemModel* series = f.table("lstReeksen")->model();
    EXPECT_EQ(series->headerData(5, Qt::Horizontal).toString(), "Verbeterd");
    EXPECT_EQ(series->headerData(6, Qt::Horizontal).toString(), "Te laat");
    EXPECT_FALSE(series->headerData(5, Qt::Horizontal, Qt::ToolTipRole).toString().isEmpty());
    // Words on the left, figures on the right.
    EXPECT_EQ(series->index(0, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>() &
                  Qt::AlignHorizontal_Mask,
              Qt::AlignLeft);
    EXPECT_EQ(series->index(0, 4).data(Qt::TextAlignmentRole).value<Qt::Alignment>() &
                  Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
}

TEST(ProgressView, EachTaskOfAPatternIsARowOfItsOwnAndVanzelfSaysHowHardItWasSet)
{
    ViewFixture f;
    SeriesSettings hard{2, 10, false, true, false, true};
    // How hard the ladder was set is a field of its own, set apart from the list of settings
    // above. It is what turns the text "vanzelf" into "vanzelf, uitdagend".
    hard.challenge = ladder::Challenge::Hard;
    SeriesRecord ladder = seriesOf("Sem", at(kMorningMs + 600'000), hard);
    ladder.id = "s5";
    for (int i = 1; i <= 4; ++i) {
        // Only the second of the four is wrong: 3 of 4 is 75%, at 5 seconds each. The pattern is
        // the same A B that Sem went on with in the fixture, so only the task keeps the two rows
        // apart.
        ExerciseRecord e =
            numbered("c" + std::to_string(i), i, kMorningMs + 600'000 + i * 9000, i != 2, 5, "AB");
        e.task = Task::Copy;
        e.family = "nadoen/AB/4";
        ASSERT_TRUE(f.db.store->recordExercise(ladder, e));
    }
    f.screen->showChild("sem");
    ASSERT_EQ(f.rows("lstPatronen"), 2);
    // Copying A B (3 of 4) apart from going on with it (1 of 1), the hardest first.
    EXPECT_EQ(f.row("lstPatronen", 0), (QStringList{"AB", "nadoen", "4", "75%", "5,0"}));
    EXPECT_EQ(f.row("lstPatronen", 1), (QStringList{"AB", "verder", "1", "100%", "1,0"}));
    EXPECT_EQ(f.table("lstPatronen")->model()->index(0, 0).data(Qt::ToolTipRole).toString(),
              "A B na");
    EXPECT_EQ(f.row("lstReeksen", 0)[1], "vanzelf, uitdagend");
    // Three of four is enough to say that Sem can copy A B. Going on with A B, right once out of
    // once, is not mentioned.
    EXPECT_EQ(f.screen->findChild<QLabel*>("lblNiveau")->text().toStdString(), "Sem doet A B na.");
    // Counts both tasks: 1 + 4 rows and 1 + 3 right. The two tasks of A B are also named as two
    // new things.
    EXPECT_EQ(f.screen->findChild<QLabel*>("lblDezeWeek")->text().toStdString(),
              "Deze week: 5 rijen, 4 goed; nieuw: A B na en A B.");
}

TEST(ProgressView, SaysWhatTheChildCanDoNowInWordsAndColoursAndWhatChangedThisWeek)
{
    ViewFixture f;
    const auto label = [&](const char* name) {
        return f.screen->findChild<QLabel*>(name)->text().toStdString();
    };
    // Looked up once and used again after the period changes, so the test relies on the view
    // updating this widget in place and not making a new one.
    auto* circles = f.screen->findChild<PatternCircles*>("imgNiveau");
    ASSERT_NE(circles, nullptr);
    // A B 1 of 2 and A B C 2 of 3: too little to say.
    EXPECT_EQ(label("lblNiveau"),
              "Lotte heeft nog te weinig gespeeld om te zeggen wat er al lukt.");
    EXPECT_EQ(circles->unit(), "");
    EXPECT_EQ(label("lblDezeWeek"), "Deze week: 5 rijen, 3 goed; nieuw: A B en A B C.");

    // Three more A B right today: 4 of 5.
    SeriesRecord more = seriesOf("Lotte", at(kMorningMs + 1'200'000));
    for (int i = 1; i <= 3; ++i)
        ASSERT_TRUE(f.db.store->recordExercise(more, numbered("m" + std::to_string(i), i,
                                                              kMorningMs + 1'200'000 + i * 5000,
                                                              true, 4, "AB")));
    // Changing the period makes the view read the new exercises. The choice of Month itself does
    // not matter to the level.
    f.screen->setPeriod(ProgressPeriod::Month);
    EXPECT_EQ(label("lblNiveau"), "Lotte maakt A B verder.");
    EXPECT_EQ(circles->unit(), "AB");
    // The words stand after the circles, clear of them.
    EXPECT_GT(f.screen->findChild<QLabel*>("lblNiveau")->x(),
              circles->x() + PatternCircles::widthOf("AB", circles->height() - 2));

    // A week later nothing was played in it; then one new row and one known.
    f.clock.advanceMs(8 * kDayMs);
    f.screen->setPeriod(ProgressPeriod::Week);
    EXPECT_EQ(label("lblDezeWeek"), "Deze week niet gespeeld.");
    EXPECT_EQ(label("lblNiveau"), "Lotte maakt A B verder.") << "the level stays";
    // Ten minutes before the clock's morning hour on the 24th, so inside the new week. A A B has
    // not been played before and is named as new; A B was known and only adds to the count, wrong
    // this time: 2 rows, 1 right.
    SeriesRecord later = seriesOf("Lotte", at(kMorningMs + 8 * kDayMs - 600'000));
    ASSERT_TRUE(f.db.store->recordExercise(
        later, numbered("w1", 1, kMorningMs + 8 * kDayMs - 590'000, true, 5, "AAB")));
    ASSERT_TRUE(f.db.store->recordExercise(
        later, numbered("w2", 2, kMorningMs + 8 * kDayMs - 580'000, false, 5, "AB")));
    f.screen->setPeriod(ProgressPeriod::All);
    EXPECT_EQ(label("lblDezeWeek"), "Deze week: 2 rijen, 1 goed; nieuw: A A B.");
}

TEST(ProgressView, WritesAOnePageReportOfTheShownChildAsPdf)
{
    ViewFixture f;
    ASSERT_TRUE(playThreeMonths(*f.db.store, "Noor Zoë", kMorningMs - 92 * kDayMs, 3));
    f.screen = std::make_unique<ProgressView>(*f.db.store, f.clock, f.dialogs, false);
    f.screen->showChild("noor zoë");
    ASSERT_EQ(f.screen->shownChild(), "noor zoë");
    const QString file = QString::fromStdString(f.db.folder.file("verslag.pdf").string());
    QString suggested;
    f.screen->setReportFileChooser([&](const QString& s) {
        suggested = s;
        return file;
    });
    ASSERT_TRUE(f.screen->saveReport());
    // The name goes into the file name in lower case with a hyphen for the space, while the "ë"
    // stays as it is.
    EXPECT_TRUE(suggested.endsWith("zommel-verslag-noor-zoë-2026-12-16.pdf"))
        << suggested.toStdString();
    EXPECT_EQ(f.dialogs.shown.back().title, "VERSLAG");

    QFile pdf(file);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF-1."));
    EXPECT_TRUE(bytes.trimmed().endsWith("%%EOF"));
    // Counts page objects by the character that follows the word, since "/Type /Page" alone would
    // also match the "/Type /Pages" node that a PDF has for its page tree.
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") +
                  bytes.count("/Type /Page>") + bytes.count("/Type /Page "),
              1);

    const QString text = pdfText(file);
    if (text.isEmpty())
        GTEST_SKIP()
            << "pdftotext (poppler-utils) is not installed: only the structure was checked";
    // The months follow from the data: 92 days before 16 December is 15 September, so the growth
    // has to run from September to December 2026.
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
                    {"Deze week: "},
                    {"2 kleuren"},
                    {"Verbeterd"},
                    {"16-12-2026"}};
    for (const auto& e : expected)
        EXPECT_TRUE(text.contains(QString::fromUtf8(e.words))) << e.words << "\n"
                                                               << text.toStdString();
    // Lotte's figures are not in Noor's report.
    EXPECT_FALSE(text.contains("Lotte"));
}

TEST(ProgressView, AReportOfAChildWhoHardlyPlayedSaysSoAndAMissingPrinterIsTold)
{
    ViewFixture f;
    f.screen->showChild("sem");
    const QString file = QString::fromStdString(f.db.folder.file("sem.pdf").string());
    f.screen->setReportFileChooser([&](const QString&) { return file; });
    // One exercise is enough for a report: it is written without failing and has a sentence in
    // place of the level.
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
    // Printing is tried only where no printer is set up. Elsewhere the call could really print or
    // wait for someone, so there this part is passed over.
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        EXPECT_FALSE(f.screen->printReport());
        EXPECT_EQ(f.dialogs.shown.back().text.substr(0, 46),
                  "Er is op deze computer geen printer ingesteld.");
    }
}

TEST(ProgressView, DaysWithoutPlayLeaveAGapAndALongAllGoesByTheWeekWithItsYears)
{
    ViewFixture f;
    // Bo played on the 10th, 11th and 14th of December, and once in November a year before.
    for (std::int64_t daysAgo : {6, 5, 2, 391}) {
        SeriesRecord s = seriesOf("Bo", at(kMorningMs - daysAgo * kDayMs));
        ASSERT_TRUE(f.db.store->recordExercise(
            s, exerciseOf(1, at(kMorningMs - daysAgo * kDayMs + 1000), true, 3)));
    }
    f.screen = std::make_unique<ProgressView>(*f.db.store, f.clock, f.dialogs, false);
    f.screen->showChild("bo");
    f.screen->setPeriod(ProgressPeriod::Month);
    QChart* perDay = f.screen->findChild<QChartView*>("grfDag0")->chart();
    // Gives the number of points of each line in the plot, in the order of the series. Series of
    // another type are passed over, so only the pieces of the line count.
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
    // The form of the last mark depends on how many fit: with only two marks each has its year,
    // while with more of them the last one goes without.
    EXPECT_EQ(marks.back(), marks.size() == 2 ? "16-12-26" : "16-12");
    // The seconds read with a decimal comma, as in the tables.
    for (const char* name : {"grfDag2", "grfNiveau"}) {
        QChart* chart = f.screen->findChild<QChartView*>(name)->chart();
        EXPECT_TRUE(chart->localizeNumbers()) << name;
        EXPECT_EQ(chart->locale().decimalPoint(), ",") << name;
    }
}

TEST(ProgressView, NamesStandWholeAndNoTextIsSmallerThanElevenPixelsAtEverySize)
{
    StoreFixture db;
    const char* names[] = {"Daan 2",          "Daan 11",           "Sanne", "Zo\xC3\xAB-Anna Maria",
                           "Alexander Sofie", "Alexandra-Sophie K"}; // 14, 15 and 18 letters
    for (const char* name : names)
        ASSERT_TRUE(db.store->recordExercise(seriesOf(name, at(kMorningMs)),
                                             exerciseOf(1, at(kMorningMs + 1000), true)));
    // The kinds' names beside the level plot take room of its own.
    for (const char* kind : {"AB", "ABCD", "nadoen/AABB/8"})
        ASSERT_TRUE(db.store->setDifficulty(kind, Rating{kind[1] == 'B' ? -2.0 : 1.5, 40, 9}));
    FakeClock clock{at(kMorningMs + 3'600'000)};
    ScriptedDialogs dialogs;
    const QSize screens[] = {{640, 480}, {1024, 600}, {1280, 1024}, {3840, 2160}};
    for (const QSize& size : screens) {
        // A fixed scale for each screen size, so the result does not depend on the display the
        // test runs on.
        const auto scale = ui::LayoutScale::fixed(scaleToFit(size.width(), size.height()));
        ProgressView screen(*db.store, clock, dialogs, false, scale);
        screen.show();
        // Fonts, styles and layouts are settled when the window is shown and its events have run.
        // Measured earlier, the sizes below would not be those on the screen.
        QCoreApplication::processEvents();
        auto* table = screen.findChild<QTableView*>("lstKinderen");
        QAbstractItemModel* model = table->model();
        const QFontMetrics metrics(table->font());
        const int margin =
            table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table);
        ASSERT_EQ(model->rowCount(), 6);
        for (int row = 0; row < model->rowCount(); ++row) {
            const QString text = model->index(row, 0).data().toString();
            const QString whole = model->index(row, 0).data(Qt::ToolTipRole).toString();
            // The tooltip has the whole name; the cell has at most 15 characters and then an
            // ellipsis. "Alexander Sofie", with exactly 15, stays whole, and "Alexandra-Sophie K"
            // becomes "Alexandra-Sophi" with an ellipsis.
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
                // QFontInfo tells the size of the font that is really used, which can differ from
                // the size that was asked for.
                EXPECT_GE(QFontInfo(w->font()).pixelSize(), 11)
                    << w->metaObject()->className() << " at " << size.width();
            }
        for (QChartView* view : screen.findChildren<QChartView*>()) {
            for (QAbstractAxis* axis : view->chart()->axes())
                EXPECT_GE(QFontInfo(axis->labelsFont()).pixelSize(), 11)
                    << view->objectName().toStdString() << " at " << size.width();
            // No label or title of a plot cut short.
            for (QGraphicsItem* item : view->scene()->items())
                if (auto* text = qgraphicsitem_cast<QGraphicsTextItem*>(item);
                    text && text->isVisible())
                    EXPECT_FALSE(text->toPlainText().contains("...") ||
                                 text->toPlainText().contains(QChar(0x2026)))
                        << text->toPlainText().toStdString() << " in "
                        << view->objectName().toStdString() << " at " << size.width();
        }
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
            // The mark must be at least six tenths of the text's height, written with whole
            // numbers: text 20 pixels high needs a mark of 12.
            EXPECT_GE(mark.height() * 10, QFontMetrics(button->font()).height() * 6)
                << button->objectName().toStdString() << " at " << size.width();
        }
    }
}

TEST(ProgressView, AtEveryScaleEachButtonShowsItsWholeTextApartFromTheOthers)
{
    ViewFixture f;
    for (const double factor : {0.5, 0.8, 1.0, 2.7}) {
        ProgressView screen(*f.db.store, f.clock, f.dialogs, false, ui::LayoutScale::fixed(factor));
        screen.show();
        QCoreApplication::processEvents();
        QList<QAbstractButton*> buttons;
        for (QAbstractButton* b : screen.findChildren<QAbstractButton*>())
            if (b->isVisible() && !b->text().isEmpty())
                buttons << b;
        ASSERT_GE(buttons.size(), 10);
        for (QAbstractButton* b : buttons) {
            // The "&" only marks the shortcut letter and is not drawn, so it must not count in the
            // width.
            const QString text = QString(b->text()).remove('&');
            // An option's text stands after its mark.
            int room = b->width();
            if (qobject_cast<QPushButton*>(b) == nullptr) {
                QStyleOptionButton option;
                option.initFrom(b);
                option.text = b->text();
                const bool radio = qobject_cast<QRadioButton*>(b) != nullptr;
                room = b->style()
                           ->subElementRect(radio ? QStyle::SE_RadioButtonContents
                                                  : QStyle::SE_CheckBoxContents,
                                            &option, b)
                           .width();
            }
            EXPECT_LE(b->fontMetrics().horizontalAdvance(text), room)
                << text.toStdString() << " at " << factor;
            EXPECT_GE(b->height(), b->fontMetrics().height()) << text.toStdString();
            for (QAbstractButton* other : buttons)
                if (other != b) {
                    // Positions are taken in the coordinates of the screen, because buttons inside
                    // different parents cannot be compared by their own geometry. Buttons that
                    // only touch do not count as intersecting.
                    const QRect a(b->mapTo(&screen, QPoint(0, 0)), b->size());
                    const QRect o(other->mapTo(&screen, QPoint(0, 0)), other->size());
                    EXPECT_FALSE(a.intersects(o))
                        << text.toStdString() << " / " << other->text().toStdString() << " at "
                        << factor;
                }
        }
    }
}

TEST(ProgressView, TheSaveDialogsPicturesAndColumnsGrowWithItsTextAt3840)
{
    QWidget owner;
    owner.resize(800, 600);
    const auto scale = ui::LayoutScale::fixed(scaleToFit(3840, 2160));
    int text = 0;
    QList<QSize> buttons;
    QList<QSize> icons;
    QList<int> columns;
    // The dialog below blocks until it is closed, so the measuring is queued beforehand and runs
    // inside the dialog's own event loop. It must end by closing the box, which is what lets
    // chooseSaveFile return.
    QTimer::singleShot(100, [&] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        text = box->fontMetrics().height();
        for (QAbstractButton* button : box->findChildren<QAbstractButton*>())
            if (button->isVisible()) {
                buttons << button->size();
                icons << button->icon().actualSize(button->iconSize());
            }
        for (QHeaderView* header : box->findChildren<QHeaderView*>())
            if (header->isVisible() && header->orientation() == Qt::Horizontal)
                for (int i = 0; i < header->count(); ++i)
                    if (!header->isSectionHidden(i))
                        columns << header->sectionSize(i) - header->sectionSizeHint(i);
        box->close();
    });
    chooseSaveFile(&owner, "Oefeningen bewaren als", "x.csv", "CSV-bestanden (*.csv)", scale);
    // The height starts at 0, so this also fails when the timer did not get to measure a dialog.
    ASSERT_GT(text, 30);
    ASSERT_FALSE(buttons.isEmpty());
    for (int i = 0; i < buttons.size(); ++i) {
        // Each button at least as high as the text, with its picture (where it has one) not a
        // speck beside it.
        EXPECT_GE(buttons[i].height(), text) << i;
        if (!icons[i].isEmpty()) {
            EXPECT_GE(icons[i].height(), text * 3 / 4) << i;
        }
    }
    for (int spare : columns)
        EXPECT_GE(spare, 0) << "a column narrower than its heading";
}

TEST(ProgressView, EveryControlHasANameAndIsReachedByTheKeyboard)
{
    ViewFixture f;
    // The screen's own controls (not the parts Qt builds inside a table).
    for (QWidget* w : f.screen->findChildren<QWidget*>()) {
        if (w->objectName().isEmpty() || w->objectName().startsWith("qt_"))
            continue;
        if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QTableView*>(w) ||
            qobject_cast<QChartView*>(w)) {
            EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
            // The check for Tab covers buttons and tables. Plots need a name here but are left out
            // of this one.
            if (!qobject_cast<QChartView*>(w)) {
                EXPECT_NE(w->focusPolicy() & Qt::TabFocus, 0) << w->objectName().toStdString();
            }
        }
    }
    // What the plot draws is also there as text, day by day, for someone who has it read aloud.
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

TEST(ProgressView, ByKeysAloneEveryStopShowsTheProgramsFrame)
{
    ViewFixture f;
    f.screen->show();
    f.screen->activateWindow();
    // Keyboard focus exists only in an active window. Without this wait focusWidget() could still
    // be null.
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.screen.get()));
    QWidget* first = QApplication::focusWidget();
    ASSERT_NE(first, nullptr);
    std::vector<QWidget*> stops;
    QWidget* at = first;
    // The first stop is looked at before anything is compared, so coming back to it can end the
    // loop. The limit of 40 ends it too when Tab gets caught in a ring that leaves the first stop
    // out.
    do {
        stops.push_back(at);
        const QImage window = f.screen->grab().toImage();
        const double share = framedShare(window, f.screen.get(), at);
        EXPECT_GT(share, 0.9) << at->objectName().toStdString() << " ("
                              << at->metaObject()->className() << "): " << share;
        // Nothing else wears the frame at the same time.
        if (!stops.empty() && stops.size() > 1) {
            // Looks at the stop just left: if its frame stayed behind after the focus moved on,
            // two controls would seem to have the keyboard.
            EXPECT_LT(framedShare(window, f.screen.get(), stops[stops.size() - 2]), 0.5)
                << stops[stops.size() - 2]->objectName().toStdString();
        }
        QTest::keyClick(at, Qt::Key_Tab);
        at = QApplication::focusWidget();
    } while (at != nullptr && at != first && stops.size() < 40);
    // The loop also ends when the focus is lost or after 40 stops. Only this check tells those
    // endings from a full round.
    EXPECT_EQ(at, first) << "Tab comes round";
    // The child list, three buttons, the lock, "Sluiten", the period, five plots, two tables.
    EXPECT_GE(stops.size(), 14u);
}

TEST(ProgressView, PlotsTheLevelInVanzelfOverTimeBesideEachKindsDifficultyOnOneScale)
{
    ViewFixture f;
    // Lotte plays "vanzelf" yesterday and today; Sem never does.
    SeriesRecord ladder = seriesOf("Lotte", at(kMorningMs - kDayMs + 60'000));
    // Records a right answer together with the ratings after it. The ability becomes a point of
    // the child's line and the difficulty the height of the kind's band.
    const auto play = [&](std::int64_t ms, double ability, const std::string& kind,
                          double difficulty) {
        ExerciseRecord e = exerciseOf(1, at(ms), true, 3, kind);
        e.ratings = RatingsAfter{{ability, 1, 0}, kind, {difficulty, 25, 6}, ability - 0.1};
        ASSERT_TRUE(f.db.store->recordExercise(ladder, e));
    };
    play(kMorningMs - kDayMs + 70'000, -1.04, "AB", -2.5);
    play(kMorningMs - kDayMs + 80'000, -0.55, "AAB", -1.7);
    play(kMorningMs + 1'800'000, 0.26, "ABC", 0.3);
    // Lotte has not played this kind, yet it must get a band: the bands come from the difficulties
    // in the store and not from the child's exercises.
    ASSERT_TRUE(f.db.store->setDifficulty("ABCD", Rating{1.46, 40, 12}));
    f.screen->showChild("lotte");

    auto* level = f.screen->findChild<QChartView*>("grfNiveau");
    ASSERT_TRUE(level);
    // The child's line, and a band across the plot at each kind's difficulty.
    const auto line = [&] {
        for (QAbstractSeries* series : level->chart()->series())
            if (series->name() == "Niveau")
                return static_cast<QLineSeries*>(series);
        return static_cast<QLineSeries*>(nullptr);
    };
    ASSERT_NE(line(), nullptr);
    EXPECT_EQ(level->chart()->series().back(), line()) << "the line in front of the bands";
    const QList<QPointF> points = line()->points();
    // Three points, although Lotte now has eight exercises: the five of the fixture carry no
    // ratings and leave no point.
    ASSERT_EQ(points.size(), 3);
    EXPECT_EQ(values(points), (QList<double>{-1.04, -0.55, 0.26}));
    // Here the points stand at the moment of play itself, not one per day as in the other plots:
    // two fall on the same day, ten seconds apart.
    EXPECT_EQ(points[2].x() - points[0].x(), double(kDayMs + 1'800'000 - 70'000));

    const auto bands = [&] {
        QList<double> heights;
        for (QAbstractSeries* series : level->chart()->series())
            if (series != line()) {
                const QList<QPointF> ends = static_cast<QLineSeries*>(series)->points();
                EXPECT_EQ(ends.size(), 2);
                EXPECT_EQ(ends.front().y(), ends.back().y()) << "level";
                heights << ends.front().y();
            }
        return heights;
    };
    EXPECT_EQ(bands(), (QList<double>{-2.5, -1.7, 0.3, 1.46})) << "easiest first";
    // The kinds named on the right of the plot, each at its band; A A B stands too close above
    // A B for its name to fit this low plot (its band stays).
    f.screen->show();
    QCoreApplication::processEvents();
    const QRectF plot = level->chart()->plotArea();
    QStringList names;
    for (QGraphicsItem* item : level->chart()->childItems())
        if (auto* name = qgraphicsitem_cast<QGraphicsSimpleTextItem*>(item);
            name && name->isVisible()) {
            names << name->text();
            const QRectF at = name->sceneBoundingRect();
            EXPECT_GE(at.left(), plot.right()) << name->text().toStdString();
            EXPECT_LE(at.right(), level->chart()->rect().right()) << name->text().toStdString();
            // The label keeps its kind's difficulty in data(0). Mapped through the line's axes
            // this gives the height of the band in pixels, which the middle of the name may miss
            // by at most one.
            const double band =
                level->chart()->mapToPosition(QPointF(0, name->data(0).toDouble()), line()).y();
            EXPECT_NEAR(at.center().y(), band, 1.0) << name->text().toStdString();
        }
    EXPECT_EQ(names, (QStringList{"A B", "A B C", "A B C D"}));
    // One scale around every value (-2.5 .. 1.46), marked at whole steps, few enough for the
    // low plot to show each label: -4, -2, 0, 2.
    auto* y = static_cast<QValueAxis*>(level->chart()->axes(Qt::Vertical).front());
    // Steps of 2 around -2.5 and 1.46 give -4 below and 2 above, so (2 + 4) / 2 + 1 = 4 marks.
    EXPECT_EQ(y->min(), -4);
    EXPECT_EQ(y->max(), 2);
    EXPECT_EQ(y->tickCount(), 4);
    // Each day is told by its last level: yesterday ended at -0.55, read as -0,6, and the -1.04
    // before it is left out.
    EXPECT_EQ(level->accessibleDescription(),
              "15-12-2026: -0,6, 16-12-2026: 0,3; patronen: A B: -2,5, A A B: -1,7, A B C: 0,3, "
              "A B C D: 1,5");

    // Today only, a week later: nothing in the period; the kinds stay.
    f.clock.advanceMs(7 * kDayMs);
    f.screen->setPeriod(ProgressPeriod::Week);
    EXPECT_TRUE(line()->points().isEmpty());
    EXPECT_EQ(bands().size(), 4) << "the kinds stay";
    EXPECT_TRUE(level->accessibleDescription().startsWith("niet in vanzelf gespeeld; patronen: "));
    // The empty plot still reads as the period: its days are those of the plots per day.
    QChartView* perDay = f.screen->findChild<QChartView*>("grfDag0");
    const auto marks = [](QChartView* view) {
        return qobject_cast<QCategoryAxis*>(view->chart()->axes(Qt::Horizontal).front())
            ->categoriesLabels();
    };
    // (A narrow plot keeps only its first and last mark.)
    EXPECT_EQ(marks(level), (QStringList{"17-12", "23-12"}));
    EXPECT_EQ(marks(perDay).front(), marks(level).front());
    EXPECT_EQ(marks(perDay).back(), marks(level).back());
    f.screen->setPeriod(ProgressPeriod::All);
    f.table("lstKinderen")->setCurrentIndex(f.table("lstKinderen")->model()->index(1, 0));
    EXPECT_TRUE(line()->points().isEmpty());
    // Sem has no line but sees the same bands, because a kind's difficulty belongs to the kind and
    // is shared by all children.
    EXPECT_EQ(bands(), (QList<double>{-2.5, -1.7, 0.3, 1.46}));
}

TEST(ProgressView, HowHardVanzelfIsIsChosenAndRememberedPerChild)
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

    // The click alone has to write the choice to the store, for the shown child only: Sem still
    // has the usual level right after it.
    option(2)->click();
    EXPECT_EQ(f.db.store->challenge("Lotte"), ladder::Challenge::Hard);
    EXPECT_EQ(f.db.store->challenge("Sem"), ladder::Challenge::Usual);

    f.screen->showChild("sem");
    EXPECT_TRUE(option(1)->isChecked());
    option(0)->click();
    f.screen->showChild("lotte");
    // Coming back to Lotte must set the options from the store again, or the choice just made for
    // Sem would stay on the screen.
    EXPECT_TRUE(option(2)->isChecked());

    // Kept in the file, for the next run.
    f.screen.reset();
    f.db.reopen();
    // Asked here with "lotte" and above with "Lotte": the capital makes no difference to which
    // child is meant.
    EXPECT_EQ(f.db.store->challenge("lotte"), ladder::Challenge::Hard);
    EXPECT_EQ(f.db.store->challenge("Sem"), ladder::Challenge::Easy);
    EXPECT_TRUE(f.dialogs.shown.empty());
}

// Faults the child cannot mend are told here, where the adult looks, the newest first, also
// those that come from another thread while the view is open.
TEST(ProgressView, ShowsTheAdultsNotesAndThoseThatComeWhileItIsOpen)
{
    ViewFixture f;
    AdultNotes notes(nullptr);
    f.screen->show();
    f.screen->showNotes(notes);
    auto* text = f.screen->findChild<QPlainTextEdit*>("txtMeldingen");
    ASSERT_NE(text, nullptr);
    EXPECT_FALSE(text->isVisible()) << "no notes, no room taken";

    notes.add("De voortgang kon niet bewaard worden; er wordt gewoon verder gespeeld.");
    // The thread is joined first, so the note has certainly been handed over. It then waits in the
    // event queue of this thread until sendPostedEvents delivers it, as a widget may only be
    // changed from the GUI thread.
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
    // No expectation follows: the test passes if a note added after the view is gone, and the
    // events it may have posted, reach nothing that has been destroyed.
    notes.add("Nog een melding.");
    QCoreApplication::sendPostedEvents();
}
