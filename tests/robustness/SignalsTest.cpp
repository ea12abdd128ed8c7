// The program itself, started as a user would start it (on the offscreen platform, with no
// sound device), ends promptly and cleanly on SIGTERM and SIGINT: SDL must not take these
// signals over, and a stop that comes while a modal box is open ends the program as well. A
// stop that comes while the screen's thread is held up ends it after a short grace.
#include "app/ui/StopSignals.h"

#include "app/ui/IntroScreen.h"
#include "app/ui/ScreenFlow.h"
#include "exercise/Preferences.h"
#include "exercise/ui/MainScreen.h"
#include "media/Narrator.h"
#include "progress/system/SqliteEngine.h"
#include "scores/Session.h"
#include "support/EventLoop.h"
#include "support/FakeMidiPlayer.h"
#include "support/FakeRandom.h"
#include "support/FakeSpeaker.h"
#include "support/RecordingSound.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace std::chrono_literals;
using Steady = std::chrono::steady_clock;

namespace {

pid_t startProgram()
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
        ::execl(ZOMMEL_PROGRAM, ZOMMEL_PROGRAM, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return pid;
}

// Whether the process has a handler of its own for the signal (bit signal-1 of SigCgt).
bool catches(pid_t pid, int signal)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    while (status >> key) {
        if (key == "SigCgt:") {
            std::string mask;
            status >> mask;
            return ((std::stoull(mask, nullptr, 16) >> (signal - 1)) & 1U) != 0;
        }
        status.ignore(1 << 12, '\n');
    }
    return false;
}

// The exit status, or -1 when the process is still there after `limit`.
int waitFor(pid_t pid, std::chrono::milliseconds limit, int& status)
{
    const auto deadline = Steady::now() + limit;
    while (Steady::now() < deadline) {
        if (::waitpid(pid, &status, WNOHANG) == pid)
            return 0;
        std::this_thread::sleep_for(10ms);
    }
    return -1;
}

struct Case {
    const char* what;
    int signal;
    std::chrono::milliseconds after; // from the start of the process
};

} // namespace

TEST(Signals, TermAndIntEndTheProgramPromptlyWithoutACrash)
{
    // The start-up screen shows for three seconds; then the main screen and the name box.
    const Case cases[] = {
        {"SIGTERM on the start-up screen", SIGTERM, 1500ms},
        {"SIGINT on the start-up screen", SIGINT, 1500ms},
        {"SIGTERM while the name box is open", SIGTERM, 5000ms},
        {"SIGINT while the name box is open", SIGINT, 5000ms},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const pid_t pid = startProgram();
        ASSERT_GT(pid, 0);
        const auto started = Steady::now();
        int status = 0;
        // A slow start (a loaded machine, a sanitizer build) must not make the signal come
        // before the program could take it.
        while (!catches(pid, c.signal) && Steady::now() - started < 10s)
            std::this_thread::sleep_for(5ms);
        ASSERT_TRUE(catches(pid, c.signal)) << "the program never took the signal over";
        // Still running before the signal: it did not fail to start.
        const auto left = std::max(std::chrono::duration_cast<std::chrono::milliseconds>(
                                       started + c.after - Steady::now()),
                                   10ms);
        ASSERT_EQ(waitFor(pid, left, status), -1) << "ended by itself, status " << status;
        ::kill(pid, c.signal);
        const auto sent = Steady::now();
        if (waitFor(pid, 3000ms, status) != 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            FAIL() << "still running 3 s after the signal";
        }
        EXPECT_LT(Steady::now() - sent, 2000ms);
        EXPECT_TRUE(WIFEXITED(status))
            << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        if (WIFEXITED(status)) {
            EXPECT_EQ(WEXITSTATUS(status), 0);
        }
    }
}

TEST(Signals, AStopWhileTheEventLoopIsHeldUpEndsTheProcessAfterTheGrace)
{
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        int argc = 1;
        char name[] = "held";
        char* argv[] = {name, nullptr};
        QCoreApplication app(argc, argv);
        endOnStopSignals(app);
        const char byte = 1;
        if (::write(ready[1], &byte, 1) != 1)
            ::_exit(2);
        // The thread never comes back to the event loop, as behind a device that does not answer.
        for (;;)
            std::this_thread::sleep_for(1h);
    }
    ::close(ready[1]);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "the stand-in never took the signals over";
    ::close(ready[0]);
    ::kill(pid, SIGTERM);
    const auto sent = Steady::now();
    int status = 0;
    if (waitFor(pid, std::chrono::seconds(kStopGraceSeconds + 7), status) != 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        FAIL() << "a held-up process outlived the signal";
    }
    // Not at once (the event loop is given its chance), and then by the signal itself.
    EXPECT_GE(Steady::now() - sent, std::chrono::seconds(kStopGraceSeconds) - 500ms);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
}

namespace {
// Plays one row of a series in a process of its own, opens `screen` over it, and sends itself
// the signal; the exit status tells how far it came.
[[noreturn]] void playAndStop(const std::filesystem::path& folder, int signal, const char* screen)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int argc = 1;
    char name[] = "stopped";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    endOnStopSignals(app);
    {
        std::filesystem::create_directories(folder / "Data");
        Session session(ZOMMEL_RUNTIME_DIR, folder / "Data" / "scores1.dat");
        SqlProgressStore store(sqliteEngine(folder / "zommel.sqlite"));
        FakeRandom random{{0.3, 0.7, 0.1, 0.9, 0.5}};
        RecordingSound sound;
        FakeMidiPlayer midi;
        FakeSpeaker speaker;
        Narrator narrator{speaker, midi, true};
        ScriptedDialogs dialogs;
        dialogs.textAnswers = {"Lotte"};
        NoUrls urls;
        ScreenFlow flow({{random, sound, dialogs, session, NoPreferencesStore::instance(), store},
                         midi,
                         urls,
                         [] {},
                         false,
                         narrator});
        flow.start();
        flow.introScreen()->startTimer().start(1);
        if (!QTest::qWaitFor([&] { return flow.mainScreen() != nullptr; }, 5000))
            ::_exit(3);
        MainScreen* main = flow.mainScreen();
        // The row opens once the name is given.
        if (!QTest::qWaitFor([&] { return main->state().exercise.open; }, 5000))
            ::_exit(4);
        for (int circle = 0; circle < 6; ++circle)
            main->rules().choose(0);
        main->rules().check();
        if (std::string(screen) == "help")
            QTest::keyClick(main, Qt::Key_F1);
        QTimer::singleShot(0, [signal] { ::kill(::getpid(), signal); });
        QApplication::exec();
    }
    ::_exit(0);
}

// The series' end as kept: empty while "bezig".
std::string endedAt(const std::filesystem::path& file)
{
    std::string ended = "no series";
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "zommel-test-ended");
        db.setDatabaseName(QString::fromStdString(file.string()));
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec("SELECT ended_at FROM series") && q.next())
                ended = q.value(0).toString().toStdString();
        }
    }
    QSqlDatabase::removeDatabase("zommel-test-ended");
    return ended;
}
} // namespace

TEST(Signals, AStopOnAnyScreenEndsTheSeriesAsTheCloseDoes)
{
    const struct {
        int signal;
        const char* screen;
    } cases[] = {{SIGTERM, "main"}, {SIGINT, "help"}, {SIGHUP, "main"}, {SIGHUP, "help"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(::strsignal(c.signal)) + " on the " + c.screen + " screen");
        TempFolder folder;
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0)
            playAndStop(folder.path(), c.signal, c.screen);
        int status = 0;
        if (waitFor(pid, 20s, status) != 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            FAIL() << "still running";
        }
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        ASSERT_EQ(WEXITSTATUS(status), 0);
        const std::string ended = endedAt(folder.file("zommel.sqlite"));
        EXPECT_NE(ended, "no series");
        EXPECT_FALSE(ended.empty()) << "left \"bezig\" for ever";
    }
}
