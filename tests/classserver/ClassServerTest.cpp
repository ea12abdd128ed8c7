// The progress store with a class server, against a real PostgreSQL: what the setup script
// allows each class's logins, exercises that arrive exactly once whatever happens to the
// server or to the computer, and rows the server lost that come back.
#include "ClassServerFixture.h"

#include "classserver/ClassServer.h"
#include "classserver/PgConnection.h"
#include "classserver/SentTables.h"
#include "classserver/TeacherClass.h"
#include "ladder/Ladder.h"
#include "progress/ProgressFixture.h"
#include "support/EventLoop.h"

#include <gtest/gtest.h>

#include <QProcess>

#include <atomic>
#include <fstream>
#include <map>
#include <sstream>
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

PgDeadline soon()
{
    return std::chrono::steady_clock::now() + 10s;
}

// The notes a run gave the adults.
struct Notes {
    std::vector<std::string> given;
    ServerNotes sink()
    {
        return [this](const std::string& note) { given.push_back(note); };
    }
};

// A child's series of `exercises`, played and ended on a computer's store.
SeriesRecord play(ProgressStore& store, const std::string& child, std::int64_t startMs,
                  int exercises)
{
    SeriesRecord series = seriesOf(child, at(startMs));
    for (int n = 1; n <= exercises; ++n) {
        ExerciseRecord e = exerciseOf(n, at(startMs + n * 5000), n % 3 != 0);
        RatingsAfter ratings;
        ratings.ability = {0.1 * n, n, 0};
        ratings.kind = e.unit;
        ratings.difficulty = {0.0, n, 0};
        ratings.abilityBefore = 0.1 * (n - 1);
        e.ratings = ratings;
        series.points += e.points;
        EXPECT_TRUE(store.recordExercise(series, e));
    }
    series.ended = at(startMs + (exercises + 1) * 5000);
    series.finished = true;
    EXPECT_TRUE(store.endSeries(series));
    return series;
}

// Two classes on one server: whatever statement a pupil tries with the login on his
// computer (the one password in his reach), he can add rows of his own class and learn
// nothing of the other, and the server refuses every change, erasure or role's business.
TEST_F(ClassServerTest, AComputerMayOnlyAddItsClassRowsAndReadNothingOfAnother)
{
    setUpDatabase("rechten");
    // groep5 plays first.
    {
        StoreFixture local;
        ClassServer five(address("rechten", TlsMode::Prefer, "groep5"), *local.store, local.file,
                         {}, isoUtc(at(kMorningMs)), 100ms);
        play(five.store(), "Fenna", kMorningMs, 4);
        ASSERT_TRUE(five.sender().waitUntilSent(kSendTimeout));
    }
    ASSERT_EQ(count("rechten", "SELECT count(*) FROM exercise WHERE class_id = 'groep5'"), 4);
    const std::string fennaSeries = s_server->sql("SELECT id FROM series", "rechten").substr(0, 36);
    const std::string fennaExercise =
        s_server->sql("SELECT min(id) FROM exercise", "rechten").substr(0, 36);

    PgConnection pupil(address("rechten"));
    ASSERT_EQ(pupil.open(soon()), ServerFault::None);
    const std::string self = computerRole("rechten", "groep3");
    const std::string other = computerRole("rechten", "groep5");
    const std::string teacher = teacherRole("rechten", "groep3");
    const std::string series = "INSERT INTO series (id, child_key, started_at, colours, exercises,"
                               " time_limit, speech, shapes) VALUES ";
    const struct {
        std::string sql;
        bool allowed;
    } cases[] = {
        {"SELECT zommel_put_child('bo', 'Bo')", true},
        {series + "('s-bo', 'bo', '2026-12-16T10:00:00', 2, 10, 0, 0, 0) ON CONFLICT DO NOTHING",
         true},
        {series + "('s-bo', 'bo', '2026-12-16T10:00:00', 2, 10, 0, 0, 0) ON CONFLICT DO NOTHING",
         true},
        // Another class's rows: neither written nor read, not even through the functions.
        {"INSERT INTO series (class_id, id, child_key, started_at, colours, exercises, time_limit,"
         " speech, shapes) VALUES ('groep5', 's-x', 'fenna', '2026-12-16T10:00:00', 2, 10, 0, 0,"
         " 0)",
         false},
        {"SELECT count(*) FROM child", false},
        {"SELECT count(*) FROM exercise", false},
        {"SELECT count(*) FROM series", false},
        {"SELECT count(*) FROM ability_history", false},
        {"SELECT * FROM class_role", false},
        {"SELECT rolpassword FROM pg_authid", false},
        {"UPDATE series SET points = 0", false},
        {"DELETE FROM exercise", false},
        {"DELETE FROM child", false},
        {"TRUNCATE exercise", false},
        {"TRUNCATE child CASCADE", false},
        {"DROP TABLE exercise", false},
        {"CREATE TABLE eigen (x INTEGER)", false},
        {"INSERT INTO schema_version VALUES (99)", false},
        {"UPDATE zommel_server SET version = 99", false},
        {"DELETE FROM zommel_server", false},
        {"SELECT zommel_apply_retention()", false},
        {"ALTER ROLE " + other + " PASSWORD 'overgenomen'", false},
        {"ALTER ROLE " + teacher + " PASSWORD 'overgenomen'", false},
        {"ALTER ROLE " + self + " SUPERUSER", false},
        {"ALTER ROLE " + self + " BYPASSRLS", false},
        {"ALTER ROLE " + self + " CONNECTION LIMIT 0", false},
        {"GRANT rechten_teachers TO " + self, false},
        {"SET ROLE " + teacher, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        const PgResult result = pupil.run("case" + std::to_string(n++), c.sql, {}, soon());
        EXPECT_EQ(static_cast<bool>(result), c.allowed) << c.sql << " " << pupil.sqlState();
        if (!pupil.isOpen()) {
            ASSERT_EQ(pupil.open(soon()), ServerFault::None);
        }
    }
    // What play may ask: its own class's answers only, whatever ids it names.
    const PgResult held = pupil.run("held", "SELECT zommel_held($1, $2::text[])",
                                    {"series", "{\"" + fennaSeries + "\",\"s-bo\"}"}, soon());
    ASSERT_TRUE(held) << pupil.sqlState() << " open " << pupil.isOpen();
    ASSERT_EQ(held.rows(), 1);
    EXPECT_EQ(held.text(0, 0), "s-bo");
    const PgResult heldOther = pupil.run("held", "SELECT zommel_held($1, $2::text[])",
                                         {"exercise", "{\"" + fennaExercise + "\"}"}, soon());
    ASSERT_TRUE(heldOther);
    EXPECT_EQ(heldOther.rows(), 0);
    const PgResult answers =
        pupil.run("answers", "SELECT count(*) FROM zommel_class_answers()", {}, soon());
    ASSERT_TRUE(answers);
    EXPECT_EQ(answers.text(0, 0), "0");
    const PgResult children =
        pupil.run("children", "SELECT zommel_held('child', ARRAY['fenna', 'bo'])", {}, soon());
    ASSERT_TRUE(children);
    EXPECT_EQ(children.rows(), 1);

    EXPECT_EQ(s_server->sql("SELECT string_agg(class_id || ':' || name, ',' ORDER BY name)"
                            " FROM child",
                            "rechten"),
              "groep3:Bo,groep5:Fenna\n");
    EXPECT_EQ(count("rechten", "SELECT max(version) FROM zommel_server"), kClassServerVersion);
    EXPECT_EQ(count("rechten", "SELECT count(*) FROM exercise"), 4);

    // Her teacher sees her class only, and may erase there only.
    ServerAddress login = address("rechten");
    login.user = teacher;
    PgConnection juf(login, teacherPassword("groep3"));
    ASSERT_EQ(juf.open(soon()), ServerFault::None);
    const PgResult seen = juf.run("seen", "SELECT string_agg(name, ',') FROM child", {}, soon());
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen.text(0, 0), "Bo");
    const PgResult erased = juf.run("erase", "SELECT zommel_erase_child($1)", {"fenna"}, soon());
    ASSERT_TRUE(erased);
    EXPECT_EQ(erased.text(0, 0), "0");
    EXPECT_FALSE(juf.run("delete", "DELETE FROM exercise", {}, soon()));
    EXPECT_FALSE(juf.run("update", "UPDATE child SET name = 'x'", {}, soon()));
    EXPECT_EQ(count("rechten", "SELECT count(*) FROM exercise WHERE class_id = 'groep5'"), 4);
}

TEST_F(ClassServerTest, ASeriesPlayedWhileTheServerStopsHalfWayArrivesExactlyOnce)
{
    setUpDatabase("halverwege");
    StoreFixture local;
    Notes notes;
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
    EXPECT_TRUE(notes.given.empty());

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

    // Both computers' children are there for the class.
    EXPECT_EQ(s_server->sql("SELECT c.name, count(e.id), sum(e.is_right) FROM child c JOIN"
                            " exercise e USING (class_id, child_key) GROUP BY c.name"
                            " ORDER BY c.name",
                            "halverwege"),
              "Lars|3|2\nNoor|20|14\n");
}

TEST_F(ClassServerTest, ASeriesBrokenOffByClosingTheProgramArrivesThenOrWithTheNextRun)
{
    setUpDatabase("afgebroken");
    StoreFixture local;
    Notes notes;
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
        // The teacher sees the series grow while it is played.
        EXPECT_EQ(s_server->sql("SELECT count(*), sum(is_right) FROM exercise", "afgebroken"),
                  "3|2\n");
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
    EXPECT_TRUE(notes.given.empty());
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

// "Noor" in groep 3 and "Noor" in groep 5 are two children; "Noor" on a second computer of
// groep 3 is the same one, and her name as typed last is the one the server keeps.
TEST_F(ClassServerTest, TheSameNameInTwoClassesIsTwoChildren)
{
    setUpDatabase("namen");
    StoreFixture three;
    StoreFixture threeAgain;
    StoreFixture five;
    {
        ClassServer a(address("namen"), *three.store, three.file, {}, isoUtc(at(kMorningMs)),
                      100ms);
        ClassServer b(address("namen"), *threeAgain.store, threeAgain.file, {},
                      isoUtc(at(kMorningMs)), 100ms);
        ClassServer c(address("namen", TlsMode::Prefer, "groep5"), *five.store, five.file, {},
                      isoUtc(at(kMorningMs)), 100ms);
        play(a.store(), "Noor", kMorningMs, 3);
        play(b.store(), "noor ", kMorningMs + 100000, 2);
        play(c.store(), "Noor", kMorningMs, 5);
        for (ClassServer* computer : {&a, &b, &c})
            ASSERT_TRUE(computer->sender().waitUntilSent(kSendTimeout));
        // A later spelling on the first computer goes again and is kept.
        play(a.store(), "NOOR", kMorningMs + 200000, 1);
        ASSERT_TRUE(a.sender().waitUntilSent(kSendTimeout));
    }
    EXPECT_EQ(
        s_server->sql("SELECT class_id, child_key, name FROM child ORDER BY class_id", "namen"),
        "groep3|noor|NOOR\ngroep5|noor|Noor\n");
    EXPECT_EQ(s_server->sql("SELECT class_id, count(*) FROM exercise GROUP BY class_id"
                            " ORDER BY class_id",
                            "namen"),
              "groep3|6\ngroep5|5\n");
}

// The teacher's view: her login copies her class (and only hers) for the view, off the
// screens' thread; "Wis dit kind" erases the child on the server and on this computer, and the
// other computers of the class do not bring it back.
TEST_F(ClassServerTest, TheTeacherSeesHerClassOnlyAndErasesAChildOnTheServer)
{
    setUpDatabase("juf");
    StoreFixture three;
    StoreFixture threeAgain;
    StoreFixture five;
    {
        ClassServer a(address("juf"), *three.store, three.file, {}, isoUtc(at(kMorningMs)), 100ms);
        ClassServer b(address("juf"), *threeAgain.store, threeAgain.file, {},
                      isoUtc(at(kMorningMs)), 100ms);
        ClassServer c(address("juf", TlsMode::Prefer, "groep5"), *five.store, five.file, {},
                      isoUtc(at(kMorningMs)), 100ms);
        play(a.store(), "Noor", kMorningMs, 3);
        play(a.store(), "Sem", kMorningMs, 2);
        play(b.store(), "Noor", kMorningMs + 100000, 4);
        play(c.store(), "Noor", kMorningMs, 5);
        for (ClassServer* computer : {&a, &b, &c})
            ASSERT_TRUE(computer->sender().waitUntilSent(kSendTimeout));
    }
    ServerAddress login = address("juf");
    login.user = teacherRole("juf", "groep3");

    std::vector<std::string> notes;
    const auto sink = [&](const std::string& note) { notes.push_back(note); };
    {
        TeacherClass wrong(login, "niet-haar-wachtwoord", *three.store, sink);
        std::optional<ServerFault> result;
        QObject::connect(&wrong, &TeacherClass::loaded, [&](ServerFault f) { result = f; });
        wrong.load();
        ASSERT_TRUE(waitFor([&] { return result.has_value(); }, 20000));
        EXPECT_EQ(*result, ServerFault::WrongLogin);
        ASSERT_EQ(notes.size(), 1u);
        EXPECT_NE(notes[0].find("wachtwoord van de leerkracht"), std::string::npos) << notes[0];
    }

    TeacherClass teacher(login, teacherPassword("groep3"), *three.store, sink);
    std::optional<ServerFault> result;
    QObject::connect(&teacher, &TeacherClass::loaded, [&](ServerFault f) { result = f; });
    teacher.load();
    EXPECT_TRUE(teacher.loading());
    ASSERT_TRUE(waitFor([&] { return result.has_value(); }, 20000));
    ASSERT_EQ(*result, ServerFault::None);
    const auto children = teacher.store().children();
    ASSERT_TRUE(children);
    ASSERT_EQ(children->size(), 2u);
    EXPECT_EQ(children->at(0).name, "Noor");
    EXPECT_EQ(children->at(0).exercises, 7);
    EXPECT_EQ(children->at(1).name, "Sem");
    int exported = 0;
    ASSERT_TRUE(teacher.store().forEachExercise({}, [&](const ExerciseRow&) { ++exported; }));
    EXPECT_EQ(exported, 9);

    std::optional<bool> erased;
    QObject::connect(&teacher, &TeacherClass::erased, [&](bool ok) { erased = ok; });
    EXPECT_TRUE(teacher.store().deleteChild("noor"));
    EXPECT_EQ(teacher.store().children()->size(), 1u);
    EXPECT_EQ(scalar(three.file, "SELECT count(*) FROM child WHERE child_key = 'noor'").toInt(), 0);
    ASSERT_TRUE(waitFor([&] { return erased.has_value(); }, 20000));
    EXPECT_TRUE(*erased);
    EXPECT_EQ(s_server->sql("SELECT class_id, name FROM child ORDER BY class_id, name", "juf"),
              "groep3|Sem\ngroep5|Noor\n");
    EXPECT_EQ(count("juf", "SELECT count(*) FROM exercise WHERE child_key = 'noor'"), 5);

    // The second computer still has her rows, and checks what the server holds at its start.
    {
        ClassServer b(address("juf"), *threeAgain.store, threeAgain.file, {},
                      isoUtc(at(kMorningMs + kDayMs)), 100ms);
        ASSERT_TRUE(b.sender().waitUntilSent(kSendTimeout));
        EXPECT_EQ(count("juf", "SELECT count(*) FROM exercise WHERE class_id = 'groep3'"
                               " AND child_key = 'noor'"),
                  0);
        EXPECT_EQ(count("juf", "SELECT count(*) FROM child WHERE class_id = 'groep3'"
                               " AND child_key = 'noor'"),
                  0);
        // A series she plays after the erasure is hers again.
        play(b.store(), "Noor", kMorningMs + 2 * kDayMs + 3600000LL * 24 * 400, 2);
        ASSERT_TRUE(b.sender().waitUntilSent(kSendTimeout));
    }
    EXPECT_EQ(count("juf", "SELECT count(*) FROM exercise WHERE class_id = 'groep3'"
                           " AND child_key = 'noor'"),
              2);
    EXPECT_EQ(notes.size(), 1u);
}

// Rows older than the retention go when the setup runs (or the statement it proposes for the
// night); a child with nothing left goes with them. Everything else stays.
TEST_F(ClassServerTest, TheRetentionRemovesOldRowsOnly)
{
    setUpDatabase("bewaren");
    StoreFixture local;
    {
        ClassServer run(address("bewaren"), *local.store, local.file, {}, isoUtc(at(kMorningMs)),
                        100ms);
        // Three school years ago, and this winter.
        play(run.store(), "Oud", kMorningMs - 3 * 365 * kDayMs, 3);
        play(run.store(), "Nieuw", kMorningMs, 4);
        play(run.store(), "Beide", kMorningMs - 3 * 365 * kDayMs, 2);
        play(run.store(), "Beide", kMorningMs, 2);
        ASSERT_TRUE(run.sender().waitUntilSent(kSendTimeout));
    }
    ASSERT_EQ(count("bewaren", "SELECT count(*) FROM exercise"), 11);
    setUpDatabase("bewaren", {"--retention", "24"});
    EXPECT_EQ(s_server->sql("SELECT c.name, count(e.id) FROM child c LEFT JOIN exercise e"
                            " USING (class_id, child_key) GROUP BY c.name ORDER BY c.name",
                            "bewaren"),
              "Beide|2\nNieuw|4\n");
    EXPECT_EQ(count("bewaren", "SELECT count(*) FROM series"), 2);
    EXPECT_EQ(count("bewaren", "SELECT count(*) FROM ability_history"), 6);
}

// A computer learns each kind's difficulty from its whole class, through the server's sums
// of the answers, as the ladder would from the rows themselves; the other class's answers
// count for nothing.
TEST_F(ClassServerTest, TheClassKindsComeFromTheServersSumsOfItsAnswers)
{
    setUpDatabase("soorten");
    std::vector<ladder::KnownAnswer> answers;
    StoreFixture first;
    StoreFixture five;
    {
        ClassServer a(address("soorten"), *first.store, first.file, {}, isoUtc(at(kMorningMs)),
                      100ms);
        ClassServer c(address("soorten", TlsMode::Prefer, "groep5"), *five.store, five.file, {},
                      isoUtc(at(kMorningMs)), 100ms);
        play(a.store(), "Sem", kMorningMs, 9);
        // Groep 5 gets every one right: counted with groep 3, the kind would look easier.
        SeriesRecord series = seriesOf("Fenna", at(kMorningMs));
        for (int n = 1; n <= 20; ++n) {
            ExerciseRecord e = exerciseOf(n, at(kMorningMs + n * 1000), true);
            e.ratings = RatingsAfter{{0.0, n, 0}, e.unit, {0.0, n, 0}, 0.0};
            ASSERT_TRUE(c.store().recordExercise(series, e));
        }
        ASSERT_TRUE(a.sender().waitUntilSent(kSendTimeout));
        ASSERT_TRUE(c.sender().waitUntilSent(kSendTimeout));
    }
    for (int n = 1; n <= 9; ++n)
        answers.push_back({0.1 * (n - 1), n % 3 != 0});
    // Another computer of groep 3 starts: it has played nothing itself.
    StoreFixture second;
    ClassServer b(address("soorten"), *second.store, second.file, {},
                  isoUtc(at(kMorningMs + kDayMs)), 100ms);
    ASSERT_TRUE(b.sender().waitUntilSent(kSendTimeout));
    const auto kinds = b.classDifficulties();
    ASSERT_TRUE(kinds);
    ASSERT_EQ(kinds->size(), 1u);
    EXPECT_EQ(kinds->front().kind, "AB");
    const auto expected = ladder::difficultyFrom(answers);
    ASSERT_TRUE(expected);
    EXPECT_NEAR(kinds->front().rating.value, expected->value, 1e-9);
    EXPECT_EQ(kinds->front().rating.count, 9);
    EXPECT_EQ(kinds->front().rating.wrong, 3);
    const auto played = b.store().difficulties();
    ASSERT_TRUE(played);
    EXPECT_EQ(*played, *kinds);
}

// A restore from last night's backup, or a server set up afresh, lacks rows the computers
// sent; each computer finds out at its next start (or its next check) and sends them again,
// exactly once.
TEST_F(ClassServerTest, RowsTheServerLostComeBackOnce)
{
    setUpDatabase("terug");
    StoreFixture local;
    {
        ClassServer run(address("terug"), *local.store, local.file, {}, isoUtc(at(kMorningMs)),
                        100ms);
        play(run.store(), "Sem", kMorningMs, 5);
        ASSERT_TRUE(run.sender().waitUntilSent(kSendTimeout));
    }
    const std::filesystem::path dump = s_passwords->file("terug.dump");
    s_server->runWithServerEnvironment({QString(PostgresServer::kBin) + "pg_dump", "-Fc", "-f",
                                        QString::fromStdString(dump.string()), "terug"});
    {
        ClassServer run(address("terug"), *local.store, local.file, {},
                        isoUtc(at(kMorningMs + kDayMs)), 100ms);
        play(run.store(), "Sem", kMorningMs + kDayMs, 4);
        play(run.store(), "Lotte", kMorningMs + kDayMs, 3);
        ASSERT_TRUE(run.sender().waitUntilSent(kSendTimeout));
    }
    ASSERT_EQ(count("terug", "SELECT count(*) FROM exercise"), 12);
    // Restored from the backup of the first day: the second day's rows are gone.
    s_server->sql("DROP DATABASE terug WITH (FORCE)");
    s_server->sql("CREATE DATABASE terug OWNER terug_admin");
    s_server->runWithServerEnvironment({QString(PostgresServer::kBin) + "pg_restore", "-d", "terug",
                                        QString::fromStdString(dump.string())});
    ASSERT_EQ(count("terug", "SELECT count(*) FROM exercise"), 5);
    {
        ClassServer run(address("terug"), *local.store, local.file, {},
                        isoUtc(at(kMorningMs + 2 * kDayMs)), 100ms);
        ASSERT_TRUE(run.sender().waitUntilSent(kSendTimeout));
        EXPECT_EQ(count("terug", "SELECT count(*) FROM exercise"), 12);
        EXPECT_TRUE(serverIds("terug") == localIds(local.file));
        EXPECT_EQ(count("terug", "SELECT count(*) FROM series"), 3);
        EXPECT_EQ(count("terug", "SELECT count(*) FROM child"), 2);

        // While the program runs: the tables dropped and made again by a fresh setup.
        s_server->sql("DROP DATABASE terug WITH (FORCE)");
        setUpDatabase("terug");
        ASSERT_EQ(count("terug", "SELECT count(*) FROM exercise"), 0);
        run.sender().recheckSoon();
        ASSERT_TRUE(
            waitFor([&] { return count("terug", "SELECT count(*) FROM exercise") == 12; }, 30000));
        ASSERT_TRUE(run.sender().waitUntilSent(kSendTimeout));
        EXPECT_EQ(count("terug", "SELECT count(*) FROM exercise"), 12);
        EXPECT_EQ(count("terug", "SELECT count(DISTINCT id) FROM exercise"), 12);
        EXPECT_EQ(count("terug", "SELECT count(*) FROM ability_history"), 12);
    }
    // Another restart: nothing is sent twice.
    ClassServer again(address("terug"), *local.store, local.file, {},
                      isoUtc(at(kMorningMs + 3 * kDayMs)), 100ms);
    ASSERT_TRUE(again.sender().waitUntilSent(kSendTimeout));
    EXPECT_EQ(count("terug", "SELECT count(*) FROM exercise"), 12);
}

std::string serverLog(const std::filesystem::path& serverFolder)
{
    std::ifstream file(serverFolder / "server.log");
    std::stringstream log;
    log << file.rdbuf();
    return log.str();
}

// The server refuses the rows (its rights damaged by hand): the sender tries again and again,
// and the server's log holds the statements but never a child's name or result.
TEST_F(ClassServerTest, RefusedRowsLeaveNoChildsNameInTheServerLog)
{
    setUpDatabase("logboek");
    s_server->sql("REVOKE INSERT ON exercise FROM logboek_computers", "logboek");
    StoreFixture local;
    Notes notes;
    {
        ClassServer run(address("logboek"), *local.store, local.file, notes.sink(),
                        isoUtc(at(kMorningMs)), 50ms);
        play(run.store(), "Zwanetje Quist", kMorningMs, 3);
        ASSERT_TRUE(waitFor([&] { return !notes.given.empty(); }, 20000));
        runEventsFor(500); // several tries more
    }
    EXPECT_EQ(count("logboek", "SELECT count(*) FROM exercise"), 0);
    const std::string log = serverLog(s_server->folder());
    ASSERT_NE(log.find("permission denied"), std::string::npos) << "no refusals logged";
    EXPECT_EQ(log.find("Zwanetje"), std::string::npos);
    EXPECT_EQ(log.find("zwanetje"), std::string::npos);
}

// A school that turns on the logging of every statement still finds no child in the log: the
// setup keeps the values sent out of it.
TEST_F(ClassServerTest, EveryStatementLoggedStillLeavesNoChildsNameInTheServerLog)
{
    setUpDatabase("allesgelogd");
    s_server->sql("ALTER DATABASE allesgelogd SET log_statement = 'all'", "allesgelogd");
    StoreFixture local;
    {
        ClassServer run(address("allesgelogd"), *local.store, local.file, {},
                        isoUtc(at(kMorningMs)), 50ms);
        play(run.store(), "Zwanetje Quist", kMorningMs, 3);
        ASSERT_TRUE(run.sender().waitUntilSent(kSendTimeout));
    }
    EXPECT_EQ(count("allesgelogd", "SELECT count(*) FROM exercise"), 3);
    const std::string log = serverLog(s_server->folder());
    ASSERT_NE(log.find("INSERT"), std::string::npos) << "no statement logged";
    EXPECT_EQ(log.find("Zwanetje"), std::string::npos);
    EXPECT_EQ(log.find("zwanetje"), std::string::npos);
}

} // namespace

// A server set up by the program before tasks were kept: a computer of this program leaves
// its rows waiting until the setup is run again, which gives the rows already there the
// values they stand for; then the rows go with their task, family and challenge, and the
// teacher's copy carries them.
TEST_F(ClassServerTest, AServerOfTheStepBeforeTasksTakesThemOnceSetUpAgain)
{
    TempFolder scripts;
    const std::string older = scripts.file("server-schema-5.sql").string();
    ASSERT_EQ(QProcess::execute(ZOMMEL_SERVER_SCHEMA_TOOL, {QString::fromStdString(older), "5"}),
              0);
    setUpDatabase("stappen", {}, older);
    EXPECT_EQ(count("stappen", "SELECT count(*) FROM information_schema.columns"
                               " WHERE table_name = 'exercise' AND column_name = 'task'"),
              0);
    s_server->sql("INSERT INTO child (class_id, child_key, name) VALUES ('groep3', 'sem', 'Sem');"
                  "INSERT INTO series (class_id, id, child_key, started_at, colours, exercises,"
                  " time_limit, speech, shapes) VALUES ('groep3', 's-oud', 'sem',"
                  " '2026-12-15T10:00:00.000Z', 3, 10, 0, 1, 0);"
                  "INSERT INTO exercise (class_id, id, series_id, child_key, number, checked_at,"
                  " utc_offset_minutes, local_day, unit, colours, is_right, right_circles,"
                  " corrections, duration_ms, timed_out, points) VALUES ('groep3', 'e-oud',"
                  " 's-oud', 'sem', 1, '2026-12-15T10:00:05.000Z', 60, '2026-12-15', 'ABC', 3,"
                  " 1, 6, 0, 5000, 0, 1)",
                  "stappen");

    StoreFixture computer;
    SeriesRecord series = seriesOf("Noor", at(kMorningMs));
    series.settings.challenge = ladder::Challenge::Hard;
    ExerciseRecord e = exerciseOf(1, at(kMorningMs + 5000), true);
    e.task = Task::Copy;
    e.family = "nadoen/AB/4";
    {
        ClassServer a(address("stappen"), *computer.store, computer.file, {},
                      isoUtc(at(kMorningMs)), 100ms);
        ASSERT_TRUE(a.store().recordExercise(series, e));
        EXPECT_FALSE(a.sender().waitUntilSent(3s));
    }
    EXPECT_EQ(count("stappen", "SELECT count(*) FROM exercise"), 1);

    setUpDatabase("stappen");
    EXPECT_EQ(s_server->sql("SELECT task, family FROM exercise", "stappen"), "verder|ABC\n");
    EXPECT_EQ(s_server->sql("SELECT challenge FROM series", "stappen"), "gewoon\n");
    {
        ClassServer a(address("stappen"), *computer.store, computer.file, {},
                      isoUtc(at(kMorningMs)), 100ms);
        series.ended = at(kMorningMs + 6000);
        ASSERT_TRUE(a.store().endSeries(series));
        ASSERT_TRUE(a.sender().waitUntilSent(kSendTimeout));
    }
    EXPECT_EQ(s_server->sql("SELECT e.task, e.family, s.challenge FROM exercise e"
                            " JOIN series s ON s.id = e.series_id WHERE e.child_key = 'noor'",
                            "stappen"),
              "nadoen|nadoen/AB/4|uitdagend\n");

    ServerAddress login = address("stappen");
    login.user = teacherRole("stappen", "groep3");
    TeacherClass teacher(login, teacherPassword("groep3"), *computer.store, {});
    std::optional<ServerFault> result;
    QObject::connect(&teacher, &TeacherClass::loaded, [&](ServerFault f) { result = f; });
    teacher.load();
    ASSERT_TRUE(waitFor([&] { return result.has_value(); }, 20000));
    ASSERT_EQ(*result, ServerFault::None);
    std::map<std::string, ExerciseRow> rows;
    ASSERT_TRUE(teacher.store().forEachExercise(
        {}, [&](const ExerciseRow& row) { rows[row.exercise.id] = row; }));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows["e-oud"].exercise.task, Task::Extend);
    EXPECT_EQ(rows["e-oud"].exercise.family, "ABC");
    EXPECT_EQ(rows["e-oud"].series.settings.challenge, ladder::Challenge::Usual);
    EXPECT_EQ(rows[e.id].exercise.task, Task::Copy);
    EXPECT_EQ(rows[e.id].exercise.family, "nadoen/AB/4");
    EXPECT_EQ(rows[e.id].series.settings.challenge, ladder::Challenge::Hard);
}
