// The parent's view opening on a season of a class (200,000 exercises of 30 children in 20,000
// series over 200 days) and on a school's years (2,000,000 exercises of 300 children over 1,000
// days). The goal is 0.3 s or less from nothing to the view painted with the list of children
// and the plots, tables and series of one child, and no more than 15 MB of memory for the view,
// with none kept after it closes. Each database is made first, by a process of its own, so that
// its making leaves nothing in this one's memory. `--small` makes and opens the first only;
// each size's memory alone: --benchmark_filter=exercises_of:1. Figures on the build machine
// (RelWithDebInfo): 200k 23-25 ms, 11.3 MB (6.9 MB own); 2 M of 300 children 25 ms,
// 12.3 MB; 0.02 MB of heap kept per opening (0.22 MB resident, the allocator's).
#include "platform/SystemClock.h"
#include "progress/ProgressSchema.h"
#include "progress/system/SqliteEngine.h"
#include "progress/ui/ProgressView.h"
#include "support/ScriptedDialogs.h"
#include "ui/ColouredWidgets.h"
#include "ui/Fonts.h"
#include "ui/LayoutScale.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QVariant>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <malloc.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {
constexpr int kSeriesLength = 10;

struct Size {
    int children;
    int exercises;
    int days;
};
constexpr Size kSizes[] = {{30, 200'000, 200}, {300, 2'000'000, 1000}};

std::vector<std::string> g_files;

void makeDatabase(const std::string& file, const Size& size)
{
    const int kChildren = size.children;
    const int kExercises = size.exercises;
    const int kDays = size.days;
    // The store makes the schema; the rows go in through one transaction of bound inserts.
    SqlProgressStore(sqliteEngine(file)).schemaVersion();
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "make");
    db.setDatabaseName(QString::fromStdString(file));
    db.open();
    QSqlQuery q(db);
    q.exec("BEGIN");
    const qint64 today = SystemClock::instance().now().utcMs;
    for (int c = 0; c < kChildren; ++c) {
        q.prepare("INSERT INTO child (child_key, name) VALUES (?, ?)");
        q.addBindValue(QString("kind%1").arg(c));
        q.addBindValue(QString("Kind %1").arg(c));
        q.exec();
    }
    QSqlQuery series(db), exercise(db);
    series.prepare("INSERT INTO series (id, child_key, started_at, ended_at, finished, colours,"
                   " exercises, time_limit, speech, shapes, points)"
                   " VALUES (?, ?, ?, ?, 1, ?, 10, 0, 1, 0, ?)");
    exercise.prepare("INSERT INTO exercise (id, series_id, child_key, number, checked_at,"
                     " utc_offset_minutes, local_day, unit, colours, is_right, right_circles,"
                     " corrections, duration_ms, timed_out, points)"
                     " VALUES (?, ?, ?, ?, ?, 60, ?, ?, ?, ?, ?, 0, ?, 0, ?)");
    const char* units[] = {"AB", "ABC", "ABCD", "AAB", "ABB", "AABB", "ABAC"};
    for (int s = 0; s < kExercises / kSeriesLength; ++s) {
        const int child = s % kChildren;
        const qint64 start = today - qint64(s % kDays) * 86'400'000 - qint64(s) * 1000;
        const Moment started{start, 60};
        const QString id = QString("s%1").arg(s);
        series.addBindValue(id);
        series.addBindValue(QString("kind%1").arg(child));
        series.addBindValue(QString::fromStdString(isoUtc(started)));
        series.addBindValue(QString::fromStdString(isoUtc({start + 60'000, 60})));
        series.addBindValue(2 + s % 3);
        series.addBindValue(7);
        series.exec();
        for (int n = 1; n <= kSeriesLength; ++n) {
            const Moment at{start + n * 5000, 60};
            const bool right = (s + n) % 4 != 0;
            const char* unit = units[(s + n) % 7];
            exercise.addBindValue(QString("e%1-%2").arg(s).arg(n));
            exercise.addBindValue(id);
            exercise.addBindValue(QString("kind%1").arg(child));
            exercise.addBindValue(n);
            exercise.addBindValue(QString::fromStdString(isoUtc(at)));
            exercise.addBindValue(QString::fromStdString(localDay(at)));
            exercise.addBindValue(QString(unit));
            exercise.addBindValue(int(QString(unit).size() > 3 ? 3 : 2));
            exercise.addBindValue(int(right));
            exercise.addBindValue(right ? 6 : 4);
            exercise.addBindValue(3000 + (s * 7 + n * 13) % 9000);
            exercise.addBindValue(int(right));
            exercise.exec();
        }
    }
    // The totals the store keeps beside its rows, as its schema step makes them for old rows.
    q.exec(QString::fromStdString(childSummaryFill()));
    q.exec("COMMIT");
}

// VmRSS: all resident memory, shared library pages included; RssAnon: the process's own.
long residentKb(const char* which = "VmRSS:")
{
    std::ifstream status("/proc/self/status");
    std::string key;
    long kb = 0;
    while (status >> key)
        if (key == which) {
            status >> kb;
            break;
        }
    return kb;
}

// What the program has resident before the view opens: a screen of buttons, labels and a list
// in the fonts of the layouts, painted once. Without it the first view would count the code
// of Qt's widgets and the font files, which the program's main screen has paged in already.
long showScreenBefore()
{
    static long cost = -1;
    if (cost >= 0)
        return cost;
    const long before = residentKb();
    const ui::LayoutScale scale;
    QWidget screen;
    screen.resize(scale.px(7200), scale.px(6000));
    const QFont heading = ui::layoutFont({ui::FontFace::Arial, 14, true}, scale);
    const QFont text = ui::layoutFont({ui::FontFace::Arial, 10, true}, scale);
    ui::makeLabel(&screen, "Naam", scale.rect(180, 90, 3600, 420), {0, 0, 128}, heading);
    const Rgb face{192, 192, 192};
    ui::makeButton(&screen, "Start", scale.rect(180, 600, 3600, 420), text, &face, scale);
    auto* list = new QTableWidget(3, 2, &screen);
    list->setFont(ui::layoutFont({ui::FontFace::SansSerif, 8}, scale));
    list->setGeometry(scale.rect(180, 1200, 3600, 2000));
    for (int row = 0; row < 3; ++row)
        list->setItem(row, 0, new QTableWidgetItem(QString("Kind %1, 12,5").arg(row)));
    screen.show();
    QCoreApplication::processEvents();
    screen.repaint();
    cost = residentKb() - before;
    return cost;
}

void openView(benchmark::State& state)
{
    state.counters["screen_before_MB"] = double(showScreenBefore()) / 1024;
    SqlProgressStore store(sqliteEngine(g_files.at(std::size_t(state.range(0)))));
    ScriptedDialogs dialogs;
    const long before = residentKb();
    const long ownBefore = residentKb("RssAnon:");
    // What the database's answers alone cost, without a widget.
    const auto children = store.children();
    store.days(children->front().key, "");
    store.patterns(children->front().key, "");
    store.recentSeries(children->front().key, 10);
    state.counters["sums_MB"] = double(residentKb() - before) / 1024;
    long grown = 0;
    long ownGrown = 0;
    long ownAfterFirst = 0;
    long ownAfterLast = 0;
    int openings = 0;
    long heapAfterFirst = 0;
    long heapAfterLast = 0;
    for (auto _ : state) {
        {
            ProgressView view(store, SystemClock::instance(), dialogs, false);
            view.show();
            QCoreApplication::processEvents();
            view.repaint(); // painted once, charts and all
            grown = std::max(grown, residentKb() - before);
            ownGrown = std::max(ownGrown, residentKb("RssAnon:") - ownBefore);
            benchmark::DoNotOptimize(view.children().size());
        }
        // What a closed view leaves behind, once its deferred deletions ran.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ownAfterLast = residentKb("RssAnon:");
        heapAfterLast = long(mallinfo2().uordblks / 1024);
        if (++openings == 1) {
            ownAfterFirst = ownAfterLast;
            heapAfterFirst = heapAfterLast;
        }
    }
    state.counters["view_MB"] = double(grown) / 1024;
    state.counters["view_own_MB"] = double(ownGrown) / 1024;
    state.counters["kept_per_opening_MB"] =
        openings > 1 ? double(ownAfterLast - ownAfterFirst) / 1024 / (openings - 1) : 0.0;
    // Of that, what is still held by live allocations, not just kept by the allocator.
    state.counters["heap_kept_per_opening_MB"] =
        openings > 1 ? double(heapAfterLast - heapAfterFirst) / 1024 / (openings - 1) : 0.0;
}
} // namespace

int main(int argc, char** argv)
{
    bool small = false;
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--small") {
            small = true;
            for (int j = i; j + 1 < argc; ++j)
                argv[j] = argv[j + 1];
            --argc;
            break;
        }
    QTemporaryDir dir;
    const int sizes = small ? 1 : int(std::size(kSizes));
    for (int n = 0; n < sizes; ++n) {
        g_files.push_back(dir.filePath(QString("zommel-%1.sqlite").arg(n)).toStdString());
        const pid_t maker = ::fork();
        if (maker == 0) {
            QCoreApplication app(argc, argv);
            makeDatabase(g_files.back(), kSizes[n]);
            std::fflush(stdout);
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(maker, &status, 0);
    }

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    auto* bench = benchmark::RegisterBenchmark("openView", openView);
    bench->Unit(benchmark::kMillisecond)->Iterations(10)->ArgName("exercises_of");
    for (int n = 0; n < sizes; ++n)
        bench->Arg(n);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
