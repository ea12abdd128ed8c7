// On a class server made by bench/class-server.sh: how long the teacher's view of one class
// takes to open (her class copied from the server with her login, and the view's first read
// of the copy), and what a computer's start costs the screens with the server set (the store
// made, the kinds read at once) and how soon the class's kinds are there.
// Arguments: host port database teacher teacher-password computer computer-password.
#include "classserver/ClassServer.h"
#include "classserver/TeacherClass.h"
#include "platform/Moment.h"
#include "progress/system/SqliteEngine.h"
#include "support/TempFolder.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sys/stat.h>
#include <vector>

namespace {
template <typename Done> bool spinUntil(Done done, int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 8)
        return 2;
    const ServerAddress teacherLogin{argv[1], std::atoi(argv[2]), argv[3], argv[4],
                                     "",      TlsMode::Prefer};
    TempFolder folder;
    const auto pgpass =
        folder.write("pgpass", std::string("*:*:*:") + argv[6] + ":" + argv[7] + "\n");
    ::chmod(pgpass.c_str(), 0600);
    ::setenv("PGPASSFILE", pgpass.c_str(), 1);

    const auto file = folder.file("zommel.sqlite");
    SqlProgressStore local(sqliteEngine(file));
    std::vector<double> opens;
    std::vector<double> firstReads;
    int children = 0;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer timer;
        timer.start();
        TeacherClass teacher(teacherLogin, argv[5], local, {});
        std::optional<ServerFault> result;
        QObject::connect(&teacher, &TeacherClass::loaded, [&](ServerFault f) { result = f; });
        teacher.load();
        if (!spinUntil([&] { return result.has_value(); }, 60000) || *result != ServerFault::None) {
            std::fprintf(stderr, "bench_teacher_view: the class could not be copied\n");
            return 1;
        }
        QElapsedTimer read;
        read.start();
        const auto list = teacher.store().children();
        firstReads.push_back(read.nsecsElapsed() / 1e6);
        opens.push_back(timer.nsecsElapsed() / 1e6);
        children = list ? static_cast<int>(list->size()) : -1;
    }
    std::printf("teacher's view of a class of %d: opens in %.0f ms (median of 5), of which the "
                "first read of the copy %.1f ms\n",
                children, median(opens), median(firstReads));

    std::vector<double> starts;
    std::vector<double> kindsReady;
    ServerAddress computer = teacherLogin;
    computer.user = argv[6];
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer timer;
        timer.start();
        ClassServer server(computer, local, file, {}, isoUtc(Moment{1797415200000, 60}));
        server.store().difficulties();
        starts.push_back(timer.nsecsElapsed() / 1e6);
        if (!spinUntil([&] { return server.classDifficulties().has_value(); }, 60000)) {
            std::fprintf(stderr, "bench_teacher_view: no kinds from the class\n");
            return 1;
        }
        kindsReady.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::printf("a computer's start with the server set costs the screens %.2f ms; the class's "
                "kinds are there after %.0f ms (medians of 5)\n",
                median(starts), median(kindsReady));
    return 0;
}
