// The progress store with a class server, against a real PostgreSQL: what the setup script
// allows the program, exercises that arrive exactly once whatever happens to the server or
// to the computer, and the faults that leave the child playing with one message.
#include "ClassServerFixture.h"

#include "platform/system/ServerConnection.h"
#include "progress/ProgressFixture.h"
#include "progress/ProgressSchema.h"
#include "progress/system/ClassServer.h"
#include "progress/system/PostgresEngine.h"
#include "progress/system/SentTables.h"
#include "support/EventLoop.h"

#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace std::chrono_literals;

namespace {

constexpr auto kSendTimeout = 60s;

std::string localIds(const std::filesystem::path& file)
{
    return scalar(file, "SELECT group_concat(id, ',') FROM (SELECT id FROM exercise ORDER BY id)")
        .toString()
        .toStdString();
}

TEST_F(ClassServerTest, SetupScriptLetsTheProgramOnlyAddAndRead)
{
    setUpDatabase("rechten");
    // Run again, as after an update: nothing lost, nothing doubled.
    s_server->sql("INSERT INTO child VALUES ('ans', 'Ans')", "rechten");
    const std::string printed = setUpDatabase("rechten");
    EXPECT_EQ(count("rechten", "SELECT count(*) FROM child"), 1);
    EXPECT_EQ(count("rechten", "SELECT count(*) FROM schema_version"), 1);
    EXPECT_EQ(count("rechten", "SELECT max(version) FROM schema_version"), progressSchemaVersion());
    EXPECT_NE(printed.find("uri=postgresql://zommel@"), std::string::npos) << printed;

    ServerConnection connection(address("rechten"), "rechten");
    ASSERT_EQ(connection.open(), ServerFault::None) << connection.lastError().toStdString();
    const struct {
        const char* sql;
        bool allowed;
    } cases[] = {
        {"INSERT INTO child VALUES ('bo', 'Bo')", true},
        {"INSERT INTO child VALUES ('bo', 'BO') ON CONFLICT (child_key) DO NOTHING", true},
        {"SELECT count(*) FROM child", true},
        {"UPDATE child SET name = 'x'", false},
        {"DELETE FROM child", false},
        {"TRUNCATE exercise", false},
        {"DROP TABLE exercise", false},
        {"CREATE TABLE eigen (x INTEGER)", false},
        {"INSERT INTO child VALUES ('bo', 'BO') ON CONFLICT (child_key) DO UPDATE SET name = 'x'",
         false},
        {"DELETE FROM schema_version", false},
    };
    for (const auto& c : cases) {
        QSqlQuery query(connection.database());
        EXPECT_EQ(query.exec(c.sql), c.allowed)
            << c.sql << ": " << query.lastError().text().toStdString();
    }
    EXPECT_EQ(s_server->sql("SELECT string_agg(name, ',' ORDER BY name) FROM child", "rechten"),
              "Ans,Bo\n");
}

TEST_F(ClassServerTest, ASeriesPlayedWhileTheServerStopsHalfWayArrivesExactlyOnce)
{
    setUpDatabase("halverwege");
    StoreFixture local;
    AdultNotes notes(nullptr);
    ClassServer server(address("halverwege"), *local.store, local.file, notes.sink(),
                       isoUtc(at(kMorningMs)), 100ms);
    ProgressStore& store = server.store();

    SeriesRecord series = seriesOf("Noor", at(kMorningMs + 1000), {2, 20});
    for (int n = 1; n <= 20; ++n) {
        if (n == 11) {
            // Each exercise goes as it is played, before its series has ended.
            ASSERT_TRUE(server.sender().waitUntilSent(kSendTimeout));
            EXPECT_EQ(count("halverwege", "SELECT count(*) FROM exercise"), 10);
            EXPECT_EQ(count("halverwege", "SELECT count(*) FROM series"), 0);
            s_server->stop();
        }
        const ExerciseRecord e = exerciseOf(n, at(kMorningMs + 1000 + n * 7000), n % 3 != 0);
        series.points += e.points;
        ASSERT_TRUE(store.recordExercise(series, e)) << n;
    }
    series.ended = at(kMorningMs + 200000);
    series.finished = true;
    ASSERT_TRUE(store.endSeries(series));
    // The sender keeps trying while the server is away; nothing arrives, nothing is lost.
    EXPECT_FALSE(server.sender().waitUntilSent(500ms));
    s_server->start();

    ASSERT_TRUE(server.sender().waitUntilSent(kSendTimeout));
    EXPECT_EQ(count("halverwege", "SELECT count(*) FROM exercise"), 20);
    EXPECT_TRUE(serverIds("halverwege") == localIds(local.file))
        << "the server holds other exercises than this computer";
    EXPECT_EQ(
        s_server->sql("SELECT points, finished, ended_at IS NOT NULL FROM series", "halverwege"),
        std::to_string(series.points) + "|1|t\n");
    // A server that is simply away is no fault to tell anyone about.
    runEventsFor(50);
    EXPECT_TRUE(notes.notes().empty());

    // A second computer of the class: its child's series arrives beside the first.
    StoreFixture otherLocal;
    ClassServer other(address("halverwege"), *otherLocal.store, otherLocal.file, notes.sink(),
                      isoUtc(at(kMorningMs)), 100ms);
    SeriesRecord lars = seriesOf("Lars", at(kMorningMs + 5000));
    for (int n = 1; n <= 3; ++n)
        ASSERT_TRUE(other.store().recordExercise(
            lars, exerciseOf(n, at(kMorningMs + 5000 + n * 4000), n != 2)));
    lars.ended = at(kMorningMs + 30000);
    ASSERT_TRUE(other.store().endSeries(lars));
    ASSERT_TRUE(other.sender().waitUntilSent(kSendTimeout));

    // The parent's view on either computer shows the whole class, from the server.
    for (ProgressStore* view : {&store, &other.store()}) {
        const auto children = view->children();
        ASSERT_TRUE(children);
        ASSERT_EQ(children->size(), 2u);
        EXPECT_EQ(children->at(0).name, "Lars");
        EXPECT_EQ(children->at(0).exercises, 3);
        EXPECT_EQ(children->at(0).right, 2);
        EXPECT_EQ(children->at(1).name, "Noor");
        EXPECT_EQ(children->at(1).exercises, 20);
        EXPECT_EQ(children->at(1).right, 14);
    }
}

TEST_F(ClassServerTest, ASeriesBrokenOffByClosingTheProgramArrivesThenOrWithTheNextRun)
{
    setUpDatabase("afgebroken");
    StoreFixture local;
    StoreFixture otherLocal;
    AdultNotes notes(nullptr);
    SeriesRecord first = seriesOf("Noor", at(kMorningMs));
    // Holds the sender in the middle of a pass, after a commit, for at most five seconds.
    std::atomic<bool> hold{false};
    std::atomic<bool> held{false};
    std::thread release;
    {
        ClassServer run(address("afgebroken"), *local.store, local.file, notes.sink(),
                        isoUtc(at(kMorningMs)), 100ms);
        QObject::connect(
            &run.sender(), &ServerSender::rowsSent, &run.sender(),
            [&](int) {
                if (!hold)
                    return;
                held = true;
                for (int i = 0; hold && i < 500; ++i)
                    std::this_thread::sleep_for(10ms);
            },
            Qt::DirectConnection);
        for (int n = 1; n <= 3; ++n)
            ASSERT_TRUE(run.store().recordExercise(
                first, exerciseOf(n, at(kMorningMs + n * 5000), n != 2)));
        ASSERT_TRUE(run.sender().waitUntilSent(kSendTimeout));
        // The teacher, at another computer, sees the series grow while it is played.
        ClassServer teacher(address("afgebroken"), *otherLocal.store, otherLocal.file, notes.sink(),
                            isoUtc(at(kMorningMs)), 100ms);
        const auto children = teacher.store().children();
        ASSERT_TRUE(children);
        ASSERT_EQ(children->size(), 1u);
        EXPECT_EQ(children->at(0).exercises, 3);
        EXPECT_EQ(children->at(0).right, 2);
        // The program is closed while the sender is busy with the last exercise: closing ends
        // the series, and the run sends that before it is over.
        hold = true;
        ASSERT_TRUE(run.store().recordExercise(first, exerciseOf(4, at(kMorningMs + 20000), true)));
        ASSERT_TRUE(waitFor([&] { return held.load(); }, 20000));
        first.ended = at(kMorningMs + 25000);
        ASSERT_TRUE(run.store().endSeries(first));
        release = std::thread([&] {
            std::this_thread::sleep_for(300ms);
            hold = false;
        });
    }
    release.join();
    EXPECT_EQ(s_server->sql("SELECT count(*), max(finished), bool_and(ended_at IS NOT NULL)"
                            " FROM series",
                            "afgebroken"),
              "1|0|t\n");

    // Closed while the server is away: the broken-off series goes with the next run.
    s_server->stop();
    SeriesRecord second = seriesOf("Noor", at(kMorningMs + kDayMs));
    {
        ClassServer run(address("afgebroken"), *local.store, local.file, notes.sink(),
                        isoUtc(at(kMorningMs + kDayMs)), 100ms);
        for (int n = 1; n <= 2; ++n)
            ASSERT_TRUE(run.store().recordExercise(
                second, exerciseOf(n, at(kMorningMs + kDayMs + n * 5000), true)));
        EXPECT_FALSE(run.sender().waitUntilSent(300ms));
        second.ended = at(kMorningMs + kDayMs + 20000);
        ASSERT_TRUE(run.store().endSeries(second));
    }
    s_server->start();
    ClassServer next(address("afgebroken"), *local.store, local.file, notes.sink(),
                     isoUtc(at(kMorningMs + 2 * kDayMs)), 100ms);
    ASSERT_TRUE(next.sender().waitUntilSent(kSendTimeout));
    EXPECT_EQ(count("afgebroken", "SELECT count(*) FROM exercise"), 6);
    EXPECT_TRUE(serverIds("afgebroken") == localIds(local.file))
        << "the server holds other exercises than this computer";
    EXPECT_EQ(s_server->sql("SELECT count(*) FROM series WHERE ended_at IS NOT NULL", "afgebroken"),
              "2\n");
    runEventsFor(50);
    EXPECT_TRUE(notes.notes().empty());
}

TEST_F(ClassServerTest, RowsLeftByAnEarlierRunGoWithTheNextAndARetryCountsOnce)
{
    setUpDatabase("later");
    StoreFixture local;
    // An earlier run, switched off in the middle of a series before anything was sent.
    SeriesRecord broken = seriesOf("Sam", at(kMorningMs));
    for (int n = 1; n <= 4; ++n)
        ASSERT_TRUE(
            local.store->recordExercise(broken, exerciseOf(n, at(kMorningMs + n * 5000), true)));
    local.reopen();

    // The next day's run: its sender sends what is left and ends.
    const auto nextRunSends = [&] {
        ServerSender sender(address("later"), QString::fromStdString(local.file.string()),
                            progressSentTables(isoUtc(at(kMorningMs + kDayMs))), 100ms);
        sender.start();
        return sender.waitUntilSent(kSendTimeout);
    };
    ASSERT_TRUE(nextRunSends());
    EXPECT_EQ(count("later", "SELECT count(*) FROM exercise"), 4);
    EXPECT_EQ(count("later", "SELECT count(*) FROM series WHERE ended_at IS NULL"), 1);

    // The server committed but the computer went off before noting it: the rows go again and
    // the server keeps one copy of each.
    scalar(local.file, "DELETE FROM server_sent");
    ASSERT_EQ(scalar(local.file, "SELECT count(*) FROM server_sent").toInt(), 0);
    ASSERT_TRUE(nextRunSends());
    EXPECT_EQ(count("later", "SELECT count(*) FROM exercise"), 4);
    EXPECT_EQ(count("later", "SELECT count(*) FROM series"), 1);
    EXPECT_TRUE(serverIds("later") == localIds(local.file))
        << "the server holds other exercises than this computer";
    EXPECT_EQ(scalar(local.file, "SELECT count(*) FROM server_sent WHERE table_name = 'exercise'")
                  .toInt(),
              4);
}

TEST_F(ClassServerTest, TheServerStoppingWhileRowsGoLosesAndDoublesNothing)
{
    setUpDatabase("onderweg");
    StoreFixture local;
    for (int c = 0; c < 3; ++c) {
        SeriesRecord series = seriesOf("Kind " + std::to_string(c), at(kMorningMs));
        for (int n = 1; n <= 400; ++n)
            ASSERT_TRUE(local.store->recordExercise(
                series, exerciseOf(n, at(kMorningMs + n * 1000), true)));
        series.ended = at(kMorningMs + 500000);
        ASSERT_TRUE(local.store->endSeries(series));
    }
    ServerSender sender(address("onderweg"), QString::fromStdString(local.file.string()),
                        progressSentTables(isoUtc(at(kMorningMs))), 100ms);
    std::atomic<int> batches{0};
    QObject::connect(
        &sender, &ServerSender::rowsSent, &sender, [&](int) { ++batches; }, Qt::DirectConnection);
    sender.start();
    // Stopped in the middle of the sending: some batches are in, one may be cut off.
    ASSERT_TRUE(waitFor([&] { return batches > 2; }, 60000));
    s_server->stop();
    const int before = batches;
    s_server->start();
    ASSERT_TRUE(sender.waitUntilSent(kSendTimeout));
    EXPECT_GT(batches, before);
    EXPECT_EQ(count("onderweg", "SELECT count(*) FROM exercise"), 1200);
    EXPECT_TRUE(serverIds("onderweg") == localIds(local.file))
        << "the server holds other exercises than this computer";
}

// On a computer's first run the store makes its file at the first exercise, while the
// sender's thread may only just be starting. Had the sender opened the file then, its
// connection could make the store's making fail, and that exercise was lost. A file that was
// not there when the sender was made is the store's until the store says it wrote.
TEST_F(ClassServerTest, AFileMadeAfterTheSenderIsLeftToTheStoreUntilItHasWritten)
{
    setUpDatabase("eerste");
    StoreFixture local;
    ServerSender sender(address("eerste"), QString::fromStdString(local.file.string()),
                        progressSentTables(isoUtc(at(kMorningMs))), 10ms);
    // The thread starts only after the store has made the file, as on a loaded computer.
    SeriesRecord series = seriesOf("Mila", at(kMorningMs));
    series.ended = at(kMorningMs + 60000);
    for (int n = 1; n <= 3; ++n)
        ASSERT_TRUE(
            local.store->recordExercise(series, exerciseOf(n, at(kMorningMs + n * 5000), true)));
    sender.start();
    ASSERT_TRUE(sender.waitUntilSent(kSendTimeout));
    runEventsFor(100);
    EXPECT_EQ(count("eerste", "SELECT count(*) FROM exercise"), 0);

    sender.wake(); // what the store does after each commit
    ASSERT_TRUE(sender.waitUntilSent(kSendTimeout));
    EXPECT_EQ(count("eerste", "SELECT count(*) FROM exercise"), 3);
}

// The child plays on, the exercises stay on the computer, and the adult hears once.
TEST_F(ClassServerTest, AServerThatCannotBeUsedLeavesTheChildPlayingWithOneNoteForTheAdults)
{
    setUpDatabase("fout");
    // A database made by hand, without the setup script's tables and rights.
    s_server->sql("CREATE DATABASE leeg");
    s_server->sql("GRANT CONNECT ON DATABASE leeg TO zommel");
    // A server set up before exercises went ahead of their series.
    setUpDatabase("oud");
    s_server->sql("ALTER TABLE exercise ADD FOREIGN KEY (series_id) REFERENCES series (id)", "oud");
    struct Case {
        const char* what;
        ServerAddress address;
        const char* messagePart;
    };
    const Case cases[] = {
        {"not set up", address("leeg"), "ingericht"},
        {"set up by an older script", address("oud"), "ingericht"},
        {"wrong password", address("fout"), "wachtwoord"},
        {"unknown host",
         {"zommel-bestaat-niet.invalid", 5432, "fout", "zommel", "", TlsMode::Prefer},
         "kent de naam"},
        {"TLS required, not offered", address("fout", TlsMode::Require), "TLS"},
    };
    for (const Case& c : cases) {
        if (std::string(c.what) == "wrong password")
            s_server->sql("ALTER ROLE zommel PASSWORD 'iets-anders'");
        StoreFixture local;
        AdultNotes notes(nullptr);
        ClassServer server(c.address, *local.store, local.file, notes.sink(),
                           isoUtc(at(kMorningMs)), 20ms);
        SeriesRecord series = seriesOf("Mila", at(kMorningMs));
        for (int n = 1; n <= 5; ++n) {
            EXPECT_TRUE(server.store().recordExercise(
                series, exerciseOf(n, at(kMorningMs + n * 5000), true)))
                << c.what << ", exercise " << n << ": " << local.store->lastError().toStdString();
            runEventsFor(100); // the sender tries again and again meanwhile
        }
        ASSERT_TRUE(waitFor([&] { return !notes.notes().empty(); }, 20000)) << c.what;
        runEventsFor(300);
        ASSERT_EQ(notes.notes().size(), 1u) << c.what;
        EXPECT_NE(notes.notes()[0].find(c.messagePart), std::string::npos)
            << c.what << ": " << notes.notes()[0];
        EXPECT_EQ(notes.notes()[0].find(kPassword), std::string::npos);
        EXPECT_EQ(scalar(local.file, "SELECT count(*) FROM exercise").toInt(), 5) << c.what;
        // The view still shows this computer's rows.
        const auto children = server.store().children();
        ASSERT_TRUE(children) << c.what;
        EXPECT_EQ(children->size(), 1u);
    }
    EXPECT_EQ(count("fout", "SELECT count(*) FROM exercise"), 0);
    s_server->sql(std::string("ALTER ROLE zommel PASSWORD '") + kPassword + "'");
}

} // namespace
