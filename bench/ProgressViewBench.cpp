// The parent's view opening on a season of a class: 200,000 exercises of 30 children in 20,000
// series over 200 days. The goal is 0.3 s or less from nothing to the view painted with the
// list of children and the plots, tables and series of one child, and no more than 15 MB of
// memory for the view. The database is made first, by a process of its own, so that its
// making leaves nothing in this one's memory.
#include "platform/SystemClock.h"
#include "progress/system/SqliteEngine.h"
#include "progress/ui/ProgressScreen.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {
constexpr int kChildren = 30;
constexpr int kExercises = 200'000;
constexpr int kSeriesLength = 10;
constexpr int kDays = 200;

std::string g_file;

void makeDatabase(const std::string& file)
{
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

void openView(benchmark::State& state)
{
    SqlProgressStore store(sqliteEngine(g_file));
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
    for (auto _ : state) {
        ProgressScreen view(store, SystemClock::instance(), dialogs, false);
        view.show();
        QCoreApplication::processEvents();
        view.repaint(); // painted once, charts and all
        grown = std::max(grown, residentKb() - before);
        ownGrown = std::max(ownGrown, residentKb("RssAnon:") - ownBefore);
        benchmark::DoNotOptimize(view.children().size());
    }
    state.counters["view_MB"] = double(grown) / 1024;
    state.counters["view_own_MB"] = double(ownGrown) / 1024;
}
} // namespace

BENCHMARK(openView)->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char** argv)
{
    QTemporaryDir dir;
    g_file = dir.filePath("zommel.sqlite").toStdString();
    const pid_t maker = ::fork();
    if (maker == 0) {
        QCoreApplication app(argc, argv);
        makeDatabase(g_file);
        std::fflush(stdout);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(maker, &status, 0);

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
