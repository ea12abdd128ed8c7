// The run's store while another program holds the database's write lock: the screens' thread
// does not wait for it, nothing is lost, and once the lock goes every exercise is in the file
// exactly once, in order.
#include "ProgressFixture.h"
#include "classserver/RunProgress.h"
#include "support/FakeClock.h"

#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include <chrono>
#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

const ServerAddressResult kNoServer{};

// What the database holds of the exercises, in the order they were checked.
std::vector<std::string> keptIds(const std::filesystem::path& file)
{
    std::vector<std::string> ids;
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "zommel-test-ids");
    db.setDatabaseName(QString::fromStdString(file.string()));
    if (db.open()) {
        QSqlQuery q(db);
        q.exec("SELECT id FROM exercise ORDER BY checked_at");
        while (q.next())
            ids.push_back(q.value(0).toString().toStdString());
    }
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase("zommel-test-ids");
    return ids;
}

struct Played {
    SeriesRecord series;
    std::vector<ExerciseRecord> exercises;
};

// A child's series of `n` rows in "vanzelf", the ladder's ratings moving with each.
Played play(int n)
{
    Played p{seriesOf("Lotte", at(kMorningMs), SeriesSettings{2, n, false, true, false, true}), {}};
    for (int i = 1; i <= n; ++i) {
        ExerciseRecord e = exerciseOf(i, at(kMorningMs + 1000 * i), i % 3 != 0);
        e.ratings = RatingsAfter{Rating{0.1 * i, i, i / 3, 1.0 / (1 + i), kMorningMs + 1000 * i},
                                 "AB", Rating{-2.5, i, i / 3, 0.4 - 0.01 * i}, 0.1 * i};
        p.exercises.push_back(e);
    }
    p.series.ended = at(kMorningMs + 1000 * n + 500);
    p.series.finished = true;
    return p;
}

} // namespace

TEST(LockedStore, AnotherProgramsWriteLockHoldsNoCheckUpAndEveryExerciseGoesInOnceAfter)
{
    StoreFixture file; // made, as the program leaves it, before the lock is taken
    ASSERT_TRUE(file.store->children());
    FakeClock clock;
    const Played p = play(4);
    {
        RunProgress run(file.file, {}, clock, kNoServer);
        ProgressStore& store = run.store();
        ASSERT_TRUE(store.recordExercise(p.series, p.exercises[0]));

        WriteLock lock(file.file);
        ASSERT_TRUE(lock.held());
        for (std::size_t i = 1; i < p.exercises.size(); ++i) {
            const auto before = std::chrono::steady_clock::now();
            EXPECT_TRUE(store.recordExercise(p.series, p.exercises[i])) << "kept aside, not lost";
            // The database would have waited ten seconds; well under one is the point.
            EXPECT_LT(std::chrono::steady_clock::now() - before, 1s) << "row " << i + 1;
        }
        EXPECT_TRUE(store.endSeries(p.series));
        EXPECT_EQ(keptIds(file.file).size(), 1u) << "only the row before the lock is in";
        EXPECT_TRUE(std::filesystem::exists(RunProgress::pendingFile(file.file)));

        // The parent's view reads what was committed, and the ladder where the child is now.
        const auto children = store.children();
        ASSERT_TRUE(children);
        ASSERT_EQ(children->size(), 1u);
        EXPECT_EQ((*children)[0].exercises, 1);
        EXPECT_EQ(store.ability("Lotte"), p.exercises.back().ratings->ability);
        const auto before = std::chrono::steady_clock::now();
        EXPECT_TRUE(store.days("lotte", ""));
        EXPECT_TRUE(store.patterns("lotte", ""));
        EXPECT_TRUE(store.recentSeries("lotte", 10));
        EXPECT_TRUE(store.abilityHistory("Lotte"));
        EXPECT_TRUE(store.difficulties());
        EXPECT_LT(std::chrono::steady_clock::now() - before, 1s) << "the view's reads";

        lock.release();
        // The run's retry, as its timer makes it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return keptIds(file.file).size() == 4u; }, 5000));
    }
    std::vector<std::string> ids;
    for (const ExerciseRecord& e : p.exercises)
        ids.push_back(e.id);
    EXPECT_EQ(keptIds(file.file), ids);
    EXPECT_FALSE(std::filesystem::exists(RunProgress::pendingFile(file.file)));
    file.reopen();
    const auto series = file.store->recentSeries("lotte", 5);
    ASSERT_TRUE(series && series->size() == 1u);
    EXPECT_FALSE((*series)[0].ended.empty()) << "the end waited behind its exercises";
    EXPECT_EQ((*series)[0].checked, 4);
    EXPECT_EQ(*file.store->ability("Lotte"), p.exercises.back().ratings->ability);
    EXPECT_EQ(file.store->abilityHistory("Lotte")->size(), 4u) << "each rating moved once";
}

TEST(LockedStore, AKillRightAfterTheVerdictLosesNothingAndTheNextRunPutsItIn)
{
    StoreFixture file;
    ASSERT_TRUE(file.store->children());
    const Played p = play(3);
    WriteLock lock(file.file);
    ASSERT_TRUE(lock.held());

    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        FakeClock clock;
        // Left to the kill: no destructor runs.
        auto* run = new RunProgress(file.file, {}, clock, kNoServer);
        bool kept = true;
        for (const ExerciseRecord& e : p.exercises)
            kept = run->store().recordExercise(p.series, e) && kept;
        const char byte = kept ? 1 : 0;
        if (::write(ready[1], &byte, 1) != 1)
            ::_exit(2);
        for (;;)
            ::pause();
    }
    ::close(ready[1]);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_EQ(byte, 1) << "every verdict was kept";
    lock.release();
    FakeClock clock;
    {
        RunProgress next(file.file, {}, clock, kNoServer);
        ASSERT_TRUE(QTest::qWaitFor([&] { return keptIds(file.file).size() == 3u; }, 5000));
    }
    {
        // A third run finds nothing more to put in.
        RunProgress third(file.file, {}, clock, kNoServer);
        QTest::qWait(1500);
    }
    EXPECT_EQ(keptIds(file.file).size(), 3u);
    file.reopen();
    EXPECT_EQ(file.store->abilityHistory("Lotte")->size(), 3u);
    // The ratings as they were, how sure and when too.
    EXPECT_EQ(*file.store->ability("Lotte"), p.exercises.back().ratings->ability);
    EXPECT_EQ(file.store->difficulties()->front().rating, p.exercises.back().ratings->difficulty);
}

TEST(LockedStore, AWaitingFileCutOffByAKillKeepsEveryWholeLine)
{
    TempFolder folder;
    const auto database = folder.file("zommel.sqlite");
    const Played p = play(2);
    {
        // A database that cannot be opened (a folder in its place) keeps everything waiting.
        std::filesystem::create_directories(database);
        SqlProgressStore broken(sqliteEngine(database));
        PendingProgressStore pending(broken, folder.file("waiting"));
        ASSERT_TRUE(pending.recordExercise(p.series, p.exercises[0]));
        ASSERT_TRUE(pending.recordExercise(p.series, p.exercises[1]));
        EXPECT_EQ(pending.waiting(), 2u);
    }
    // The second line half written when the kill came.
    const auto bytes = readBytes(folder.file("waiting"));
    writeBytes(folder.file("waiting"), bytes.substr(0, bytes.size() - 20));
    std::filesystem::remove(database);
    SqlProgressStore good(sqliteEngine(database));
    PendingProgressStore pending(good, folder.file("waiting"));
    EXPECT_EQ(pending.waiting(), 1u);
    EXPECT_TRUE(pending.flush());
    EXPECT_EQ(keptIds(database), std::vector<std::string>{p.exercises[0].id});
}

TEST(LockedStore, WritesMadeAgainAfterAKillBeforeTheirFileWasClearedChangeNothing)
{
    StoreFixture file;
    ASSERT_TRUE(file.store->children());
    const auto waiting = file.folder.file("waiting");
    const Played p = play(3);
    {
        WriteLock lock(file.file);
        ASSERT_TRUE(lock.held());
        auto store = file.open(std::chrono::milliseconds(5));
        PendingProgressStore pending(*store, waiting);
        for (const ExerciseRecord& e : p.exercises)
            ASSERT_TRUE(pending.recordExercise(p.series, e));
        ASSERT_TRUE(pending.endSeries(p.series));
    }
    // The kill came after the commit, before the file was cleared: it is read again.
    const std::string left = readBytes(waiting);
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        writeBytes(waiting, left);
        PendingProgressStore pending(*file.store, waiting);
        EXPECT_EQ(pending.waiting(), 4u);
        EXPECT_TRUE(pending.flush());
        EXPECT_EQ(keptIds(file.file).size(), 3u);
        EXPECT_EQ(file.store->abilityHistory("Lotte")->size(), 3u) << "no rating moved twice";
        EXPECT_EQ(*file.store->ability("Lotte"), p.exercises.back().ratings->ability);
        const auto series = file.store->recentSeries("lotte", 5);
        ASSERT_TRUE(series && series->size() == 1u);
        EXPECT_FALSE((*series)[0].ended.empty());
        EXPECT_EQ((*series)[0].points, p.series.points);
    }
}

// A FIFO in the waiting file's place is neither read nor written: opening it would hold the
// screens until some other program opened its other end.
TEST(LockedStore, AFifoInTheWaitingFilesPlaceHoldsNothing)
{
    TempFolder folder;
    const auto database = folder.file("zommel.sqlite");
    const auto waitingFile = folder.file("waiting");
    ASSERT_EQ(::mkfifo(waitingFile.c_str(), 0600), 0);
    const Played p = play(1);
    std::filesystem::create_directories(database);
    SqlProgressStore broken(sqliteEngine(database));
    const auto started = std::chrono::steady_clock::now();
    PendingProgressStore pending(broken, waitingFile);
    EXPECT_FALSE(pending.recordExercise(p.series, p.exercises[0]));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
}

TEST(LockedStore, TheWaitingFileKeepsItsFormAndALineOfAnEarlierVersionGoesInAsTodaysRow)
{
    TempFolder folder;
    const auto database = folder.file("zommel.sqlite");
    Played p = play(1);
    p.exercises[0].id = "e-1";
    p.exercises[0].ratings.reset();
    p.exercises[0].task = Task::Copy;
    p.exercises[0].family = "nadoen/AB/4";
    p.series.id = "s-1";
    p.series.ended.reset();
    p.series.finished = false;
    p.series.settings.challenge = ladder::Challenge::Easy;
    {
        std::filesystem::create_directories(database);
        SqlProgressStore broken(sqliteEngine(database));
        PendingProgressStore pending(broken, folder.file("waiting"));
        ASSERT_TRUE(pending.recordExercise(p.series, p.exercises[0]));
    }
    // Each field under its key as before, the new ones beside them.
    EXPECT_EQ(readBytes(folder.file("waiting")),
              "{\"exercise\":{\"checked\":{\"ms\":\"1797415201000\",\"offset\":60},\"colours\":2,"
              "\"corrections\":0,\"durationMs\":5000,\"family\":\"nadoen/AB/4\",\"id\":\"e-1\","
              "\"number\":1,\"points\":1,\"right\":true,\"rightCircles\":6,\"task\":\"nadoen\","
              "\"timedOut\":false,\"unit\":\"AB\"},\"series\":{\"adaptive\":true,"
              "\"challenge\":\"makkelijk\",\"child\":\"Lotte\",\"colours\":2,\"exercises\":1,"
              "\"finished\":false,\"id\":\"s-1\",\"points\":0,\"shapes\":false,\"speech\":true,"
              "\"started\":{\"ms\":\"1797415200000\",\"offset\":60},\"timeLimit\":false}}\n");

    // Written by the program before tasks and challenges were kept.
    writeBytes(folder.file("waiting"),
               "{\"exercise\":{\"checked\":{\"ms\":\"1797415201000\",\"offset\":60},\"colours\":3,"
               "\"corrections\":0,\"durationMs\":5000,\"id\":\"e-old\",\"number\":1,\"points\":1,"
               "\"right\":true,\"rightCircles\":6,\"timedOut\":false,\"unit\":\"ABC\"},"
               "\"series\":{\"adaptive\":true,\"child\":\"Lotte\",\"colours\":2,\"exercises\":1,"
               "\"finished\":false,\"id\":\"s-old\",\"points\":0,\"shapes\":false,"
               "\"speech\":true,\"started\":{\"ms\":\"1797415200000\",\"offset\":60},"
               "\"timeLimit\":false}}\n");
    std::filesystem::remove(database);
    SqlProgressStore good(sqliteEngine(database));
    PendingProgressStore pending(good, folder.file("waiting"));
    ASSERT_TRUE(pending.flush());
    std::vector<ExerciseRow> rows;
    ASSERT_TRUE(good.forEachExercise("lotte", [&](const ExerciseRow& r) { rows.push_back(r); }));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].exercise.id, "e-old");
    EXPECT_EQ(rows[0].exercise.task, Task::Extend);
    EXPECT_EQ(rows[0].exercise.family, "ABC");
    EXPECT_EQ(rows[0].series.settings.challenge, ladder::Challenge::Usual);
}
