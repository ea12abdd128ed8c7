// The totals per child the store keeps beside the rows, against the rows counted again.
#include "ProgressFixture.h"
#include "progress/ProgressSchema.h"

#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlQuery>

#include <map>
#include <tuple>

namespace {
using Totals = std::map<std::string, std::tuple<int, int, std::string>>;

// Rows of one query: key, exercises, right, last checked.
Totals read(const std::filesystem::path& file, const QString& sql)
{
    Totals out;
    {
        // The connection lives in its own block because Qt wants no QSqlDatabase or QSqlQuery left
        // on a connection when removeDatabase is called; otherwise it warns that the connection is
        // still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "zommel-test-totals");
        db.setDatabaseName(QString::fromStdString(file.string()));
        // A file that won't open or a query that fails gives an empty map, not an error of its
        // own. It shows up as a mismatch, since the callers' expected totals are never empty.
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(sql))
                while (q.next())
                    out[q.value(0).toString().toStdString()] = {
                        q.value(1).toInt(), q.value(2).toInt(),
                        q.value(3).toString().toStdString()};
        }
        db.close();
    }
    QSqlDatabase::removeDatabase("zommel-test-totals");
    return out;
}

// The LEFT JOIN keeps a child without exercises. COUNT(e.id) skips its NULL and gives 0, MAX gives
// NULL, and read() turns that into an empty string, so such a child comes out as {0, 0, ""}. The
// CASE has no ELSE, so a wrong answer becomes NULL and isn't counted as right.
Totals counted(const std::filesystem::path& file)
{
    return read(file,
                "SELECT c.child_key, COUNT(e.id), COUNT(CASE WHEN e.is_right <> 0 THEN 1 END),"
                " MAX(e.checked_at) FROM child c LEFT JOIN exercise e"
                " ON e.child_key = c.child_key GROUP BY c.child_key");
}

// Takes the stored totals as they stand, without looking at exercise, so that any drift between
// the two tables shows.
Totals kept(const std::filesystem::path& file)
{
    return read(file,
                "SELECT child_key, exercises, right_answers, last_checked FROM child_summary");
}

// The store's list of children as the same totals.
Totals listed(SqlProgressStore& store)
{
    Totals out;
    const auto children = store.children();
    // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and can't stand
    // in a function that returns one. After a failure value_or gives the loop an empty list.
    EXPECT_TRUE(children);
    for (const ChildSummary& child : children.value_or(std::vector<ChildSummary>{}))
        out[child.key] = {child.exercises, child.right, child.lastPlayed};
    return out;
}

// Both the list and the kept table agree with the rows; a child without rows has no kept row.
void expectTotalsMatchRows(StoreFixture& f, const Totals& expected)
{
    const Totals rows = counted(f.file);
    // The rows are held against the literal totals first; without this, a lost exercise would go
    // unnoticed as long as the list and the kept table had lost it too.
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(listed(*f.store), rows);
    Totals withRows;
    for (const auto& [key, totals] : rows)
        if (std::get<0>(totals) > 0)
            withRows[key] = totals;
    EXPECT_EQ(kept(f.file), withRows);
}

std::string iso(std::int64_t ms)
{
    return isoUtc(at(ms));
}
} // namespace

// One store and one file go through all the steps, so each expected total builds on the writes
// before it and the steps can't be reordered on their own.
TEST(ChildSummary, KeptTotalsFollowEveryWriteRetryMergeAndDeletion)
{
    StoreFixture f;
    SeriesRecord sanne = seriesOf("Sanne", at(kMorningMs));
    // A day later than Sanne's, so that after the merge the last time has to come from the child
    // merged in.
    SeriesRecord sane = seriesOf("Sane", at(kMorningMs + kDayMs));
    SeriesRecord daan = seriesOf("Daan", at(kMorningMs));
    const ExerciseRecord late = exerciseOf(3, at(kMorningMs + 30'000), true);
    ASSERT_TRUE(f.store->recordExercise(sanne, exerciseOf(1, at(kMorningMs + 10'000), true)));
    ASSERT_TRUE(f.store->recordExercise(sanne, exerciseOf(2, at(kMorningMs + 20'000), false)));
    ASSERT_TRUE(f.store->recordExercise(sanne, late));
    // Kept out of order, as a queue written later sends it: the last time stays the latest.
    ASSERT_TRUE(f.store->recordExercise(sanne, exerciseOf(4, at(kMorningMs + 5'000), true)));
    ASSERT_TRUE(f.store->recordExercise(sane, exerciseOf(1, at(kMorningMs + kDayMs), false)));
    ASSERT_TRUE(f.store->recordExercise(daan, exerciseOf(1, at(kMorningMs + 1'000), true)));
    // Sanne's four exercises lie at 10, 20, 30 and 5 seconds and only the second is wrong: 4
    // played, 3 right, last at 30 seconds although the one at 5 seconds was written last.
    expectTotalsMatchRows(f, {{"sanne", {4, 3, iso(kMorningMs + 30'000)}},
                              {"sane", {1, 0, iso(kMorningMs + kDayMs)}},
                              {"daan", {1, 1, iso(kMorningMs + 1'000)}}});

    // The same exercise again, for its own child or (a damaged queue) another's, counts once.
    ASSERT_TRUE(f.store->recordExercise(sanne, late));
    // Both repeats must report success while adding nothing; Daan stays at 1 because the exercise
    // is already held for Sanne.
    ASSERT_TRUE(f.store->recordExercise(daan, late));
    EXPECT_EQ(std::get<0>(listed(*f.store)["sanne"]), 4);
    EXPECT_EQ(std::get<0>(listed(*f.store)["daan"]), 1);

    // A merge that fails half-way leaves both children's totals as they were.
    scalar(f.file, "CREATE TRIGGER keep_children BEFORE DELETE ON child"
                   " BEGIN SELECT RAISE(ABORT, 'kept'); END");
    EXPECT_FALSE(f.store->mergeChild("sane", "sanne"));
    // While the trigger stands no row of child can be deleted, so the merge and the deletion below
    // need it gone.
    scalar(f.file, "DROP TRIGGER keep_children");
    EXPECT_EQ(std::get<0>(kept(f.file)["sane"]), 1);

    ASSERT_TRUE(f.store->mergeChild("sane", "sanne"));
    // Sane's single wrong answer moves over: 4 + 1 = 5 played, 3 + 0 = 3 right, and the last time
    // becomes Sane's.
    expectTotalsMatchRows(f, {{"sanne", {5, 3, iso(kMorningMs + kDayMs)}},
                              {"daan", {1, 1, iso(kMorningMs + 1'000)}}});

    ASSERT_TRUE(f.store->deleteChild("daan"));
    expectTotalsMatchRows(f, {{"sanne", {5, 3, iso(kMorningMs + kDayMs)}}});
    // Back after being wiped: counted from nothing.
    ASSERT_TRUE(f.store->recordExercise(seriesOf("Daan", at(kMorningMs + 2 * kDayMs)),
                                        exerciseOf(1, at(kMorningMs + 2 * kDayMs), false)));
    // Totals left over from before the deletion would show here as 2 played and 1 right.
    expectTotalsMatchRows(f, {{"sanne", {5, 3, iso(kMorningMs + kDayMs)}},
                              {"daan", {1, 0, iso(kMorningMs + 2 * kDayMs)}}});

    // A child known by its rating alone is listed with nothing played.
    ASSERT_TRUE(f.store->setAbility("Sem", Rating{0.5, 0, 0}, {}));
    expectTotalsMatchRows(f, {{"sanne", {5, 3, iso(kMorningMs + kDayMs)}},
                              {"daan", {1, 0, iso(kMorningMs + 2 * kDayMs)}},
                              {"sem", {0, 0, ""}}});
}

TEST(ChildSummary, AFileOfTheVersionBeforeGetsItsTotalsFromItsRows)
{
    StoreFixture f;
    // The store is let go before the file is built by hand; reopen() below brings it back on the
    // finished file.
    f.store.reset();
    // SQLite makes a missing file when it opens it, but not a missing folder.
    std::filesystem::create_directories(f.file.parent_path());
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "zommel-test-old");
        db.setDatabaseName(QString::fromStdString(f.file.string()));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        // Replays only the steps below version 5, and the 4 put into schema_version matches that,
        // so the store has the later steps still to do when it opens the file.
        for (const SchemaMigration& step : progressMigrations()) {
            if (step.version >= 5)
                continue;
            for (const std::string& statement : step.statements)
                ASSERT_TRUE(q.exec(QString::fromStdString(statement))) << statement;
        }
        for (const char* sql :
             {"CREATE TABLE schema_version (version INTEGER NOT NULL)",
              "INSERT INTO schema_version VALUES (4)",
              "INSERT INTO child VALUES ('lotte', 'Lotte'), ('sem', 'Sem'), ('kim', 'Kim')",
              "INSERT INTO series (id, child_key, started_at, colours, exercises, time_limit,"
              " speech, shapes) VALUES ('s1', 'lotte', '2026-12-16T10:00:00.000Z', 2, 10, 0, 1, 0),"
              " ('s2', 'sem', '2026-12-17T10:00:00.000Z', 2, 10, 0, 1, 0)"})
            ASSERT_TRUE(q.exec(sql)) << sql;
        // Flags as a damaged file may hold them: anything but 0 is right.
        const struct {
            const char* id;
            const char* series;
            const char* child;
            const char* checked;
            // An int and not a bool, so that the 7 of e3 reaches the file unchanged.
            int right;
        } rows[] = {{"e1", "s1", "lotte", "2026-12-16T10:00:05.000Z", 1},
                    {"e2", "s1", "lotte", "2026-12-16T10:00:15.000Z", 0},
                    {"e3", "s1", "lotte", "2026-12-16T10:00:10.000Z", 7},
                    {"e4", "s2", "sem", "2026-12-17T10:00:05.000Z", 0}};
        for (const auto& row : rows) {
            q.prepare("INSERT INTO exercise (id, series_id, child_key, number, checked_at,"
                      " utc_offset_minutes, local_day, unit, colours, is_right, right_circles,"
                      " corrections, duration_ms, timed_out, points)"
                      " VALUES (?, ?, ?, 1, ?, 60, '2026-12-16', 'AB', 2, ?, 6, 0, 5000, 0, 1)");
            // The order must follow the question marks: id, series, child, time checked, and last
            // the flag for is_right.
            for (const QVariant& value :
                 {QVariant(row.id), QVariant(row.series), QVariant(row.child),
                  QVariant(row.checked), QVariant(row.right)})
                q.addBindValue(value);
            ASSERT_TRUE(q.exec()) << row.id;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase("zommel-test-old");

    f.reopen();
    EXPECT_EQ(f.store->schemaVersion(), progressSchemaVersion());
    // Lotte has flags 1, 0 and 7: 3 played and 2 right, where adding up the flags would give 8.
    // Her last time is that of e2, though e3 was inserted after it.
    expectTotalsMatchRows(f, {{"lotte", {3, 2, "2026-12-16T10:00:15.000Z"}},
                              {"sem", {1, 0, "2026-12-17T10:00:05.000Z"}},
                              {"kim", {0, 0, ""}}});
    // And kept from there on.
    ASSERT_TRUE(f.store->recordExercise(seriesOf("Kim", at(kMorningMs + 3 * kDayMs)),
                                        exerciseOf(1, at(kMorningMs + 3 * kDayMs), true)));
    // Kim had no exercises when the file was brought up to date, so this first one has to start
    // her kept row, while the other two stay as they were.
    expectTotalsMatchRows(f, {{"lotte", {3, 2, "2026-12-16T10:00:15.000Z"}},
                              {"sem", {1, 0, "2026-12-17T10:00:05.000Z"}},
                              {"kim", {1, 1, iso(kMorningMs + 3 * kDayMs)}}});
}
