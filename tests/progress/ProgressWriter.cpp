// Writes exercises of one child to the progress store, one transaction each, and says the id
// of each on its own line once it is committed. The concurrency and kill tests run it.
#include "platform/UniqueId.h"
#include "progress/system/SqliteEngine.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 4)
        return 2;
    SqlProgressStore store(sqliteEngine(argv[1]));
    const int count = std::atoi(argv[3]);
    SeriesRecord series;
    series.id = newUniqueId();
    series.child = argv[2];
    series.started = Moment{1797415200000, 60};
    for (int i = 1; i <= count; ++i) {
        ExerciseRecord e;
        e.id = newUniqueId();
        e.number = i;
        e.checked = Moment{1797415200000 + i * 1000, 60};
        e.unit = "AB";
        e.right = i % 2 == 0;
        e.durationMs = 1000;
        series.points += e.right;
        if (!store.recordExercise(series, e)) {
            std::fprintf(stderr, "%s\n", store.lastError().toLocal8Bit().constData());
            return 1;
        }
        std::printf("%s\n", e.id.c_str());
        std::fflush(stdout);
    }
    return 0;
}
