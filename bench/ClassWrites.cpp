// A class's writes with a class server (a PostgreSQL of the benchmark's own, set up by the
// setup script): what one exercise costs the child while the sender works beside it (the
// exercise goes to this computer's database only), how soon it is on the server, and how
// long the sender takes to bring a class's backlog, 30 children with 200 exercises each, to
// the server.
#include "platform/UniqueId.h"
#include "progress/system/ClassServer.h"
#include "progress/system/SentTables.h"
#include "progress/system/SqliteEngine.h"
#include "support/PostgresServer.h"
#include "support/TempFolder.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <sys/stat.h>

namespace {

constexpr std::int64_t kStart = 1797415200000;

// One server for the whole run, set up as a school would.
PostgresServer& server()
{
    static std::unique_ptr<PostgresServer> s_server;
    static TempFolder s_passwords;
    if (!s_server) {
        s_server = std::make_unique<PostgresServer>();
        s_server->start();
        s_server->runWithServerEnvironment({"env", "ZOMMEL_SCHEMA_SQL=" ZOMMEL_SCHEMA_SQL, "bash",
                                            ZOMMEL_SOURCE_DIR "/packaging/zommel-server-setup.sh",
                                            "--no-password"});
        s_server->sql("ALTER ROLE zommel PASSWORD 'bank'");
        const auto file = s_passwords.write("pgpass", "*:*:*:zommel:bank\n");
        ::chmod(file.c_str(), 0600);
        ::setenv("PGPASSFILE", file.c_str(), 1);
    }
    return *s_server;
}

ServerAddress address()
{
    return {"127.0.0.1", server().port(), "zommel", "zommel", "", TlsMode::Prefer};
}

ExerciseRecord exercise(int number)
{
    ExerciseRecord e;
    e.id = newUniqueId();
    e.number = number;
    e.checked = Moment{kStart + number * 1000, 60};
    e.unit = "ABC";
    e.colours = 3;
    e.right = number % 3 != 0;
    e.rightCircles = e.right ? 6 : 2;
    e.durationMs = 4000;
    e.points = e.right ? 1 : 0;
    return e;
}

// A computer of the class with the server set: its own database, and the sender beside it.
struct Computer {
    TempFolder folder;
    std::filesystem::path file = folder.file("zommel.sqlite");
    SqlProgressStore local{sqliteEngine(file)};
    ClassServer classServer{address(),
                            local,
                            file,
                            AdultNotes::Sink(),
                            isoUtc(Moment{kStart, 60}),
                            std::chrono::milliseconds(200)};
};

void recordWithServer(benchmark::State& state)
{
    Computer computer;
    ClassServer& classServer = computer.classServer;
    SeriesRecord series{.id = newUniqueId(),
                        .child = "Bank",
                        .started = Moment{kStart, 60},
                        .settings = {.colours = 3, .exercises = 30},
                        .ended = std::nullopt};
    int number = 0;
    for (auto _ : state) {
        if (!classServer.store().recordExercise(series, exercise(++number)))
            state.SkipWithError("not recorded");
    }
    series.ended = Moment{kStart + (number + 1) * 1000, 60};
    classServer.store().endSeries(series);
    classServer.sender().waitUntilSent(std::chrono::minutes(2));
}

// How soon the teacher's view can show an answer: one exercise from the child's check (the
// local commit) to the server's commit, as exercises go while a child plays.
void exerciseReachesServer(benchmark::State& state)
{
    Computer computer;
    ClassServer& classServer = computer.classServer;
    SeriesRecord series{.id = newUniqueId(),
                        .child = "Direct",
                        .started = Moment{kStart, 60},
                        .settings = {.colours = 3, .exercises = 30},
                        .ended = std::nullopt};
    int number = 0;
    for (auto _ : state) {
        if (!classServer.store().recordExercise(series, exercise(++number)) ||
            !classServer.sender().waitUntilSent(std::chrono::minutes(1)))
            state.SkipWithError("not sent");
    }
}

void sendClassBacklog(benchmark::State& state)
{
    constexpr int kChildren = 30;
    constexpr int kExercises = 200;
    TempFolder folder;
    const auto file = folder.file("zommel.sqlite");
    {
        SqlProgressStore local(sqliteEngine(file));
        for (int c = 0; c < kChildren; ++c) {
            SeriesRecord series{.id = newUniqueId(),
                                .child = "Kind " + std::to_string(c),
                                .started = Moment{kStart, 60},
                                .settings = {.colours = 3, .exercises = kExercises},
                                .ended = std::nullopt};
            for (int n = 1; n <= kExercises; ++n)
                local.recordExercise(series, exercise(n));
            series.ended = Moment{kStart + (kExercises + 1) * 1000, 60};
            local.endSeries(series);
        }
    }
    for (auto _ : state) {
        state.PauseTiming();
        server().sql("TRUNCATE child CASCADE", "zommel");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "bench-reset");
            db.setDatabaseName(QString::fromStdString(file.string()));
            if (db.open())
                QSqlQuery(db).exec("DELETE FROM server_sent");
            db.close();
        }
        QSqlDatabase::removeDatabase("bench-reset");
        state.ResumeTiming();

        ServerSender sender(address(), QString::fromStdString(file.string()),
                            progressSentTables(isoUtc(Moment{kStart, 60})));
        sender.start();
        if (!sender.waitUntilSent(std::chrono::minutes(5)))
            state.SkipWithError("not sent");
    }
    state.counters["exercises/s"] =
        benchmark::Counter(static_cast<double>(kChildren * kExercises) * state.iterations(),
                           benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(recordWithServer)->Unit(benchmark::kMillisecond)->Iterations(600)->UseRealTime();
BENCHMARK(exerciseReachesServer)->Unit(benchmark::kMillisecond)->Iterations(300)->UseRealTime();
BENCHMARK(sendClassBacklog)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
