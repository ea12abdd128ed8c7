// One computer of a class: writes a series of exercises to its own progress store with a
// class server set, and ends once the server has them all. The class test runs thirty at once.
// Arguments: local file, server port, database, child, exercises.
#include "platform/Moment.h"
#include "platform/UniqueId.h"
#include "progress/system/ClassServer.h"
#include "progress/system/SqliteEngine.h"

#include <QCoreApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 6)
        return 2;
    const std::filesystem::path file = argv[1];
    const ServerAddress address{"127.0.0.1", std::atoi(argv[2]), argv[3], "zommel",
                                "",          TlsMode::Prefer};
    const int count = std::atoi(argv[5]);
    const std::int64_t start = 1797415200000;

    SqlProgressStore local(sqliteEngine(file));
    // It must never need to tell anything: a note ends it (exit 3).
    const auto failOnNote = [](const std::string& note) {
        std::fprintf(stderr, "%s\n", note.c_str());
        std::exit(3);
    };
    ClassServer server(address, local, file, failOnNote, isoUtc(Moment{start, 60}),
                       std::chrono::milliseconds(200));
    SeriesRecord series;
    series.id = newUniqueId();
    series.child = argv[4];
    series.started = Moment{start, 60};
    series.settings.exercises = count;
    for (int i = 1; i <= count; ++i) {
        ExerciseRecord e;
        e.id = newUniqueId();
        e.number = i;
        e.checked = Moment{start + i * 1000, 60};
        e.unit = "AB";
        e.right = i % 2 == 0;
        e.points = e.right ? 1 : 0;
        e.durationMs = 1000;
        series.points += e.points;
        if (!server.store().recordExercise(series, e))
            return 1;
    }
    series.ended = Moment{start + (count + 1) * 1000, 60};
    series.finished = true;
    if (!server.store().endSeries(series))
        return 1;
    return server.sender().waitUntilSent(std::chrono::minutes(4)) ? 0 : 4;
}
