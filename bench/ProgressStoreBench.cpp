// Writing one checked exercise to the progress database, as the rules do after every check:
// one transaction on a file that already holds a season of play. The goal is a median of 2 ms
// or less. Also the first call of a run, which opens the file and checks its schema.
#include "platform/UniqueId.h"
#include "progress/system/SqliteEngine.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {
constexpr std::int64_t kStartMs = 1797415200000;

ExerciseRecord exercise(int number, std::int64_t ms)
{
    ExerciseRecord e;
    e.id = newUniqueId();
    e.number = number;
    e.checked = Moment{ms, 60};
    e.unit = "ABC";
    e.colours = 3;
    e.right = number % 3 != 0;
    e.rightCircles = e.right ? 6 : 4;
    e.durationMs = 4000 + number % 7 * 500;
    e.points = e.right;
    return e;
}

SeriesRecord series(const std::string& child)
{
    SeriesRecord s;
    s.id = newUniqueId();
    s.child = child;
    s.started = Moment{kStartMs, 60};
    return s;
}

// A file holding `count` exercises of one child already.
void fill(SqlProgressStore& store, int count)
{
    SeriesRecord s = series("Lotte");
    for (int i = 0; i < count; ++i)
        store.recordExercise(s, exercise(i, kStartMs + i * 5000));
}

void writeOneExercise(benchmark::State& state)
{
    QTemporaryDir dir;
    SqlProgressStore store(sqliteEngine(dir.filePath("zommel.sqlite").toStdString()));
    fill(store, 2000);
    SeriesRecord s = series("Sem");
    int n = 0;
    // Each write timed on its own: the goal is the median write, not the mean.
    std::vector<double> ms;
    for (auto _ : state) {
        ++n;
        s.points = n;
        const ExerciseRecord e = exercise(n, kStartMs + n * 1000);
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(store.recordExercise(s, e));
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p95_ms"] = ms[ms.size() * 95 / 100];
}

void openAndCheckSchema(benchmark::State& state)
{
    QTemporaryDir dir;
    const std::string file = dir.filePath("zommel.sqlite").toStdString();
    {
        SqlProgressStore store(sqliteEngine(file));
        fill(store, 200);
    }
    for (auto _ : state) {
        SqlProgressStore store(sqliteEngine(file));
        benchmark::DoNotOptimize(store.schemaVersion());
    }
}
} // namespace

BENCHMARK(writeOneExercise)->Unit(benchmark::kMillisecond)->Iterations(2000);
BENCHMARK(openAndCheckSchema)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
