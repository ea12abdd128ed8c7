// The progress store on real SQLite files.
#include "ProgressFixture.h"
#include "classserver/ClassProgressStore.h"
#include "ladder/Ladder.h"
#include "progress/ProgressSchema.h"

#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlQuery>

#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

// Follows one file from before it exists, through its first use, to a second opening. Asking for
// the schema version is what makes the store create the file here; constructing the store alone
// does not.
TEST(SqliteStore, AFreshFileGetsTheWholeSchemaInWriteAheadModeAndOpensAgainUnchanged)
{
    StoreFixture f;
    // Nothing is made before the store is first needed.
    EXPECT_FALSE(fs::exists(f.file));
    EXPECT_EQ(f.store->schemaVersion(), progressSchemaVersion());
    EXPECT_TRUE(fs::exists(f.file));
    // SQLite keeps write-ahead mode in the file itself, so another connection can read it back.
    // The version table must hold one row: a second row, now or after reopening, would mean that
    // versions are added and not replaced.
    EXPECT_EQ(scalar(f.file, "PRAGMA journal_mode").toString(), "wal");
    EXPECT_EQ(scalar(f.file, "SELECT COUNT(*) FROM schema_version").toInt(), 1);

    SeriesRecord series = seriesOf("Lotte", at(kMorningMs));
    ASSERT_TRUE(f.store->recordExercise(series, exerciseOf(1, at(kMorningMs + 9000), true)));
    f.reopen();
    EXPECT_EQ(f.store->schemaVersion(), progressSchemaVersion());
    EXPECT_EQ(f.store->children()->size(), 1u);
    EXPECT_EQ(scalar(f.file, "SELECT COUNT(*) FROM schema_version").toInt(), 1);
}

TEST(SqliteStore, MigratesAnOlderDatabaseStepByStepAndRefusesOneFromANewerProgram)
{
    // Every step raises the version, so a database at any version can be brought up to date.
    int before = 0;
    // The versions must rise strictly. With two equal or swapped steps, one stored number could no
    // longer tell which steps a file has had.
    for (const SchemaMigration& step : progressMigrations()) {
        EXPECT_GT(step.version, before);
        before = step.version;
    }

    StoreFixture f;
    ASSERT_EQ(f.store->schemaVersion(), progressSchemaVersion());
    // Lets go of the store before another connection changes the file, so that reopen has to read
    // the version from the file again.
    f.store.reset();
    {
        // The handle and its query live in this block, as Qt wants no copy of a connection left
        // when removeDatabase is called on its name.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "newer");
        db.setDatabaseName(QString::fromStdString(f.file.string()));
        ASSERT_TRUE(db.open());
        QSqlQuery(db).exec("UPDATE schema_version SET version = 999");
        db.close();
    }
    QSqlDatabase::removeDatabase("newer");
    f.reopen();
    // A version above the program's own makes the store refuse the write and say why. The 999 must
    // still be there afterwards: the file is not marked down to a version this program knows.
    EXPECT_FALSE(f.store->recordExercise(seriesOf("Lotte", at(kMorningMs)),
                                         exerciseOf(1, at(kMorningMs), true)));
    EXPECT_TRUE(f.store->lastError().contains("newer"));
    EXPECT_EQ(scalar(f.file, "SELECT version FROM schema_version").toInt(), 999);
}

TEST(SqliteStore, ADatabaseOfTheFirstVersionKeepsItsRowsAndRatingsWhenBroughtUpToDate)
{
    StoreFixture f;
    // The store makes its folder when it is first needed, and it has not been used yet. The file
    // is written by hand here, so the folder has to be made by hand too.
    fs::create_directories(f.file.parent_path());
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "first");
        db.setDatabaseName(QString::fromStdString(f.file.string()));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        // Runs the first step alone, so the tables have the layout of version 1. The version table
        // is not among its statements and is created below, with the number 1 in it.
        for (const std::string& statement : progressMigrations().front().statements)
            ASSERT_TRUE(q.exec(QString::fromStdString(statement)));
        for (
            const char* sql :
            {"CREATE TABLE schema_version (version INTEGER NOT NULL)",
             "INSERT INTO schema_version VALUES (1)", "INSERT INTO child VALUES ('lotte', 'Lotte')",
             "INSERT INTO series VALUES ('s1', 'lotte', '2026-12-15T10:00:00.000Z',"
             " '2026-12-15T10:05:00.000Z', 1, 2, 10, 0, 1, 0, 1)",
             "INSERT INTO exercise VALUES ('e1', 's1', 'lotte', 1, '2026-12-15T10:00:09.000Z',"
             " 60, '2026-12-15', 'AAB', 2, 1, 6, 0, 9000, 0, 1)",
             "INSERT INTO ability VALUES ('lotte', 0.75, 31)",
             "INSERT INTO ability_history VALUES ('h1', 'lotte', '2026-12-15T10:00:09.000Z', 0.75)",
             "INSERT INTO difficulty VALUES ('AAB', -1.5, 200)"})
            ASSERT_TRUE(q.exec(sql)) << sql;
        db.close();
    }
    QSqlDatabase::removeDatabase("first");

    f.reopen();
    EXPECT_EQ(f.store->schemaVersion(), progressSchemaVersion());
    // The old ability row has a value and a count but no number of wrong answers, so that number
    // reads as 0 after the update. The same goes for the difficulty of AAB.
    EXPECT_EQ(*f.store->ability("Lotte"), (Rating{0.75, 31, 0}));
    EXPECT_EQ(*f.store->abilityHistory("Lotte"),
              (std::vector<AbilityPoint>{{"2026-12-15T10:00:09.000Z", 0.75}}));
    EXPECT_EQ(*f.store->difficulties(), (std::vector<KindDifficulty>{{"AAB", {-1.5, 200, 0}}}));
    std::vector<ExerciseRow> rows;
    ASSERT_TRUE(
        f.store->forEachExercise("lotte", [&](const ExerciseRow& r) { rows.push_back(r); }));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].exercise.unit, "AAB");
    EXPECT_EQ(rows[0].exercise.durationMs, 9000);

    // The ladder goes on from there.
    ExerciseRecord e = exerciseOf(2, at(kMorningMs), false, 5, "AAB");
    // In order: the child's rating after the answer, the kind, the kind's rating after it, and the
    // ability before it. Both counts go on from the old file, 31 to 32 and 200 to 201, and do not
    // start over.
    e.ratings = RatingsAfter{{0.6, 32, 1}, "AAB", {-1.49, 201, 1}, 0.75};
    ASSERT_TRUE(f.store->recordExercise(seriesOf("Lotte", at(kMorningMs)), e));
    EXPECT_EQ(*f.store->ability("Lotte"), (Rating{0.6, 32, 1}));
    EXPECT_EQ(f.store->abilityHistory("Lotte")->size(), 2u);
}

// The step that keeps each row's task and family and each series' challenge, on a file of the
// step before: what was kept reads as today's rows, and the file takes the new fields.
TEST(SqliteStore, AFileOfTheStepBeforeTasksReadsItsRowsAsExtendRowsOfTheirUnit)
{
    StoreFixture f;
    fs::create_directories(f.file.parent_path());
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "step5");
        db.setDatabaseName(QString::fromStdString(f.file.string()));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec("CREATE TABLE schema_version (version INTEGER NOT NULL)"));
        // Builds the file with the real steps up to and including 5, so reopening has to run just
        // the later ones on rows that are already there.
        for (const SchemaMigration& step : progressMigrations())
            if (step.version <= 5)
                for (const std::string& statement : step.statements)
                    ASSERT_TRUE(q.exec(QString::fromStdString(statement))) << statement;
        // These inserts name no columns, so the number of values must match the tables as they are
        // after step 5. Series and exercise each take one value more than in the file of the first
        // version above.
        for (const char* sql :
             {"INSERT INTO schema_version VALUES (5)",
              "INSERT INTO child VALUES ('lotte', 'Lotte')",
              "INSERT INTO series VALUES ('s1', 'lotte', '2026-12-15T10:00:00.000Z', NULL, 0, 3,"
              " 10, 0, 1, 0, 1, 1)",
              "INSERT INTO exercise VALUES ('e1', 's1', 'lotte', 1, '2026-12-15T10:00:09.000Z',"
              " 60, '2026-12-15', 'AABC', 3, 1, 6, 0, 9000, 0, 1, 0.5)"})
            ASSERT_TRUE(q.exec(sql)) << sql;
        db.close();
    }
    QSqlDatabase::removeDatabase("step5");

    f.reopen();
    ASSERT_EQ(f.store->schemaVersion(), progressSchemaVersion());
    // A row from before there were tasks becomes "verder", the stored word for Task::Extend, and
    // its unit AABC serves as its family. A series without a challenge becomes "gewoon", which
    // reads back as Usual.
    EXPECT_EQ(scalar(f.file, "SELECT task || ' ' || family FROM exercise").toString(),
              "verder AABC");
    EXPECT_EQ(scalar(f.file, "SELECT challenge FROM series").toString(), "gewoon");

    // A new row of another task and challenge beside it.
    SeriesRecord series = seriesOf("Lotte", at(kMorningMs));
    series.settings.challenge = ladder::Challenge::Hard;
    ExerciseRecord e = exerciseOf(1, at(kMorningMs + 5000), true, 5, "ABC");
    e.task = Task::Abstract;
    e.family = "anders/ABC";
    ASSERT_TRUE(f.store->recordExercise(series, e)) << f.store->lastError().toStdString();

    std::vector<ExerciseRow> rows;
    ASSERT_TRUE(
        f.store->forEachExercise("lotte", [&](const ExerciseRow& r) { rows.push_back(r); }));
    ASSERT_EQ(rows.size(), 2u);
    // The old and the new row come out of one query side by side. A wrong default on the old row,
    // or a new field that is not written, would show up here.
    EXPECT_EQ(rows[0].exercise.task, Task::Extend);
    EXPECT_EQ(rows[0].exercise.family, "AABC");
    EXPECT_EQ(rows[0].series.settings.challenge, ladder::Challenge::Usual);
    EXPECT_EQ(rows[1].exercise.task, Task::Abstract);
    EXPECT_EQ(rows[1].exercise.family, "anders/ABC");
    EXPECT_EQ(rows[1].series.settings.challenge, ladder::Challenge::Hard);
    // Counts by the stored word: Hard is kept as "uitdagend", and the old series must not have it.
    EXPECT_EQ(scalar(f.file, "SELECT COUNT(*) FROM series WHERE challenge = 'uitdagend'").toInt(),
              1);
}

TEST(SqliteStore, KeepsEveryFieldOfASeriesAndItsExercises)
{
    StoreFixture f;
    // The settings stand for four colours, twenty exercises, time limit on, speech off and shapes
    // on. Most values in this test differ from a plain default, so a field that is not written or
    // gets swapped would be noticed.
    SeriesRecord series = seriesOf(" Lotte ", at(kMorningMs, 60), {4, 20, true, false, true});
    ExerciseRecord e;
    e.id = newUniqueId();
    e.number = 3;
    e.checked = at(kMorningMs + 12'345, 60);
    e.unit = "ABCD";
    e.colours = 4;
    e.right = false;
    e.rightCircles = 4;
    e.corrections = 2;
    e.durationMs = 12'345;
    e.timedOut = true;
    e.points = 0;
    e.task = Task::Unit;
    e.family = "stukje/ABCD";
    series.settings.challenge = ladder::Challenge::Hard;
    series.points = 7;
    ASSERT_TRUE(f.store->recordExercise(series, e)) << f.store->lastError().toStdString();
    // The end is not known when the exercise is written. It reaches the file through endSeries,
    // which updates the series already kept under this id.
    series.ended = at(kMorningMs + 60'000);
    series.finished = true;
    ASSERT_TRUE(f.store->endSeries(series));

    std::vector<ExerciseRow> rows;
    ASSERT_TRUE(
        f.store->forEachExercise("lotte", [&](const ExerciseRow& r) { rows.push_back(r); }));
    ASSERT_EQ(rows.size(), 1u);
    // The time as kept, beside the record; of the series, what goes with the export.
    ExerciseRow expected{"Lotte", series.id, "2026-12-16T10:00:12.345Z", "2026-12-16", e, {}};
    // A row read back has the time as text in checkedAt, 12345 ms after ten being 10:00:12.345,
    // and leaves utcMs at 0. Of the series it carries the id and the challenge, so the other
    // settings stay at their defaults in the expected value.
    expected.exercise.checked.utcMs = 0;
    expected.series.id = series.id;
    expected.series.settings.challenge = ladder::Challenge::Hard;
    EXPECT_EQ(rows[0], expected);

    const auto recent = f.store->recentSeries("lotte", 5);
    ASSERT_TRUE(recent && recent->size() == 1);
    // The 7 points come from the series record: the one exercise has 0 points and is wrong, so a
    // sum over the rows would give 0. The last two numbers are 1 checked and 0 right.
    EXPECT_EQ(recent->front(),
              (SeriesSummary{series.id, "2026-12-16T10:00:00.000Z", "2026-12-16T10:01:00.000Z",
                             true, 4, 20, true, 7, 1, 0}));
    // The helpers and the offset are kept too, for whoever reads the file.
    EXPECT_EQ(scalar(f.file, "SELECT speech || shapes FROM series").toString(), "01");
    EXPECT_EQ(scalar(f.file, "SELECT utc_offset_minutes FROM exercise").toInt(), 60);
}

TEST(SqliteStore, OneChildWhateverTheCaseOrSurroundingBlanks)
{
    StoreFixture f;
    int n = 0;
    // Four ways to type one name, with blanks and a tab around it. Each exercise is a second later
    // than the one before, which makes the last spelling the latest one.
    for (const char* typed : {"lotte", " LOTTE", "Lotte  ", "\tLoTTe"}) {
        ASSERT_TRUE(f.store->recordExercise(seriesOf(typed, at(kMorningMs)),
                                            exerciseOf(1, at(kMorningMs + ++n * 1000), true)));
    }
    // The Ö needs folding beyond plain ASCII. The lower() built into SQLite leaves such letters
    // alone by default, so relying on that would make two children of this pair.
    ASSERT_TRUE(f.store->recordExercise(seriesOf("ÖZLEM", at(kMorningMs)),
                                        exerciseOf(1, at(kMorningMs), false)));
    ASSERT_TRUE(f.store->recordExercise(seriesOf("özlem", at(kMorningMs)),
                                        exerciseOf(1, at(kMorningMs), true)));
    // Another name that only shares a prefix is another child.
    ASSERT_TRUE(f.store->recordExercise(seriesOf("Lotte B", at(kMorningMs)),
                                        exerciseOf(1, at(kMorningMs), true)));

    const auto children = f.store->children();
    ASSERT_TRUE(children);
    // Three children from seven exercises: four under the first name, two under the name with Ö
    // and one under the longer name.
    ASSERT_EQ(children->size(), 3u);
    EXPECT_EQ((*children)[0].key, "lotte");
    EXPECT_EQ((*children)[0].name, "LoTTe"); // as last typed, without the blanks
    EXPECT_EQ((*children)[0].exercises, 4);
    EXPECT_EQ((*children)[1].key, "lotte b");
    EXPECT_EQ((*children)[2].name, "özlem");
    EXPECT_EQ((*children)[2].exercises, 2);
    EXPECT_EQ((*children)[2].right, 1);
    // A name of nothing but blanks gets the key for a child without a name, so no child is kept
    // under an empty key.
    EXPECT_EQ(SqlProgressStore::childKey("  "), "vriendje");
}

TEST(SqliteStore, SumsPerChildDayPatternAndSeriesComeFromTheDatabase)
{
    StoreFixture f;
    // Two days of Lotte: yesterday 2 of 3 right (AB, AB, ABC), today 1 of 2 (ABC twice).
    SeriesRecord first = seriesOf("Lotte", at(kMorningMs - kDayMs));
    ASSERT_TRUE(
        f.store->recordExercise(first, exerciseOf(1, at(kMorningMs - kDayMs + 4000), true, 4)));
    ASSERT_TRUE(
        f.store->recordExercise(first, exerciseOf(2, at(kMorningMs - kDayMs + 10000), false, 6)));
    ASSERT_TRUE(f.store->recordExercise(
        first, exerciseOf(3, at(kMorningMs - kDayMs + 20000), true, 8, "ABC")));
    SeriesRecord second = seriesOf("Lotte", at(kMorningMs));
    ASSERT_TRUE(
        f.store->recordExercise(second, exerciseOf(1, at(kMorningMs + 3000), false, 3, "ABC")));
    ASSERT_TRUE(
        f.store->recordExercise(second, exerciseOf(2, at(kMorningMs + 9000), true, 6, "ABC")));
    ASSERT_TRUE(f.store->recordExercise(seriesOf("Sem", at(kMorningMs)),
                                        exerciseOf(1, at(kMorningMs + 1000), true, 1)));

    // The last number is the mean time in seconds: (4 + 6 + 8) / 3 = 6.0 for the first day and (3
    // + 6) / 2 = 4.5 for the second. Had the other child's row of 1 s been counted, the second day
    // would have three rows.
    EXPECT_EQ(*f.store->days("lotte", ""),
              (std::vector<DayTotals>{{"2026-12-15", 3, 2, 6.0}, {"2026-12-16", 2, 1, 4.5}}));
    // The second argument is the first day to include, so the day before it drops out.
    EXPECT_EQ(*f.store->days("lotte", "2026-12-16"),
              (std::vector<DayTotals>{{"2026-12-16", 2, 1, 4.5}}));
    // The hardest first: ABC 2 of 3, then AB 1 of 2.
    EXPECT_EQ(*f.store->patterns("lotte", ""),
              (std::vector<PatternTotals>{{"AB", 2, 2, 1, 5.0}, {"ABC", 3, 3, 2, 17.0 / 3}}));
    const auto recent = *f.store->recentSeries("lotte", 1);
    ASSERT_EQ(recent.size(), 1u);
    EXPECT_EQ(recent[0].id, second.id);
    EXPECT_EQ(recent[0].checked, 2);
    EXPECT_EQ(recent[0].right, 1);
    EXPECT_TRUE(recent[0].ended.empty());
    const auto children = *f.store->children();
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[0], (ChildSummary{"lotte", "Lotte", "2026-12-16T10:00:09.000Z", 5, 3}));
}

TEST(SqliteStore, ARetriedExerciseIsKeptOnceAndMovesNoRatingTwice)
{
    StoreFixture f;
    SeriesRecord series = seriesOf("Lotte", at(kMorningMs));
    ExerciseRecord e = exerciseOf(1, at(kMorningMs + 5000), true);
    e.ratings = RatingsAfter{{0.4, 1, 0}, "AB", {-1.2, 7, 2}, -0.2};
    ASSERT_TRUE(f.store->recordExercise(series, e));
    // The same record again, with the same id, as after a write whose outcome was not known. The
    // store must answer true, as the exercise is kept, without adding a second row or a second
    // point in the history.
    ASSERT_TRUE(f.store->recordExercise(series, e));
    const ExerciseRecord first = e;
    e = exerciseOf(2, at(kMorningMs + 9000), false, 4, "AAB");
    e.ratings = RatingsAfter{{0.1, 2, 1}, "AAB", {0.3, 0, 0}, 0.4};
    ASSERT_TRUE(f.store->recordExercise(series, e));
    // A retry after a later exercise puts no rating back either.
    ASSERT_TRUE(f.store->recordExercise(series, first));
    // An exercise without ratings is kept too. Its ability_before is NULL, the one such row
    // counted below, and it leaves the ability and its history as they were.
    ASSERT_TRUE(f.store->recordExercise(series, exerciseOf(3, at(kMorningMs + 9500), true)));

    EXPECT_EQ(f.store->children()->front().exercises, 3);
    EXPECT_EQ(*f.store->ability(" LOTTE "), (Rating{0.1, 2, 1}));
    EXPECT_EQ(*f.store->abilityHistory("lotte"),
              (std::vector<AbilityPoint>{{"2026-12-16T10:00:05.000Z", 0.4},
                                         {"2026-12-16T10:00:09.000Z", 0.1}}));
    EXPECT_EQ(scalar(f.file, "SELECT COUNT(*) FROM exercise WHERE ability_before IS NULL").toInt(),
              1);
    ASSERT_TRUE(f.store->setDifficulty("ABBC", Rating{1.5, 40, 9}));
    ASSERT_TRUE(f.store->setAbility(
        "Sem", Rating{-0.5, 12, 3},
        {{"2026-12-16T09:00:00.000Z", -1.0}, {"2026-12-16T09:00:01.000Z", -0.5}}));
    f.reopen();
    // Sorted by name. AB still has the rating from its first write, AAB is kept even with a count
    // of 0, and ABBC comes from setDifficulty alone.
    EXPECT_EQ(*f.store->difficulties(),
              (std::vector<KindDifficulty>{
                  {"AAB", {0.3, 0, 0}}, {"AB", {-1.2, 7, 2}}, {"ABBC", {1.5, 40, 9}}}));
    EXPECT_EQ(*f.store->ability("sem"), (Rating{-0.5, 12, 3}));
    EXPECT_EQ(f.store->abilityHistory("Sem")->size(), 2u);
    EXPECT_EQ(f.store->ability("Nobody")->count, 0);
}

TEST(SqliteStore, DeletingAChildLeavesNoRowOfItAndEveryRowOfTheOthers)
{
    StoreFixture f;
    for (const char* child : {"Lotte", "Sem"}) {
        SeriesRecord series = seriesOf(child, at(kMorningMs));
        ExerciseRecord e = exerciseOf(1, at(kMorningMs + 1000), true);
        e.ratings = RatingsAfter{{0.5, 1, 0}, "AB", {0.0, 1, 0}, 0.0};
        ASSERT_TRUE(f.store->recordExercise(series, e));
    }
    ASSERT_TRUE(f.store->deleteChild("lotte"));
    // In each table two things must hold: no row is left under the deleted key, and one row
    // remains in total, which is the other child's.
    for (const char* table : {"child", "series", "exercise", "ability", "ability_history"}) {
        EXPECT_EQ(
            scalar(f.file, QString("SELECT COUNT(*) FROM %1 WHERE child_key = 'lotte'").arg(table))
                .toInt(),
            0)
            << table;
        EXPECT_EQ(scalar(f.file, QString("SELECT COUNT(*) FROM %1").arg(table)).toInt(), 1)
            << table;
    }
    // The name is gone from the file itself, not only from its tables.
    std::ifstream in(f.file, std::ios::binary);
    // In write-ahead mode, recent writes can still be in a separate file beside this one. Finding
    // the other child's name here shows that they have reached the main file, so the missing name
    // has really been erased and is not just still waiting elsewhere.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.find("Lotte"), std::string::npos);
    EXPECT_NE(bytes.find("Sem"), std::string::npos);
}

namespace {
// Plays `count` exercises for the child, the ladder standing at `rating` after the last.
void play(SqlProgressStore& store, const std::string& child, std::int64_t startMs, int count,
          Rating rating)
{
    // One series for the whole call. Odd exercises are right and even ones wrong, so three
    // exercises have two right. The same rating is written after each of them, which adds `count`
    // points to the history.
    SeriesRecord series = seriesOf(child, at(startMs));
    for (int i = 1; i <= count; ++i) {
        ExerciseRecord e = exerciseOf(i, at(startMs + i * 1000), i % 2 == 1);
        e.ratings = RatingsAfter{rating, "AB", {0.0, i, 0}, 0.0};
        ASSERT_TRUE(store.recordExercise(series, e));
    }
}

int rowsOf(const std::filesystem::path& file, const char* table, const char* key)
{
    // A table name cannot be bound as a value in SQL, so both names are put into the text. The
    // callers here pass fixed words.
    return scalar(file, QString("SELECT COUNT(*) FROM %1 WHERE child_key = '%2'").arg(table, key))
        .toInt();
}
} // namespace

TEST(SqliteStore, MergingTwoNamesOfOneChildMovesEverythingToTheKeptNameInOneGo)
{
    StoreFixture f;
    play(*f.store, "Sanne", kMorningMs, 3, Rating{1.0, 3, 1});
    play(*f.store, "Sane", kMorningMs + kDayMs, 1, Rating{-1.0, 1, 0});
    play(*f.store, "Sem", kMorningMs, 2, Rating{0.25, 2, 0});

    // Nothing changes for a name not kept, or for a child merged with itself.
    EXPECT_FALSE(f.store->mergeChild("sane", "saane"));
    EXPECT_FALSE(f.store->mergeChild("sanne", "sanne"));
    EXPECT_EQ(rowsOf(f.file, "exercise", "sane"), 1);

    // A write that fails half-way leaves both children as they were.
    scalar(f.file, "CREATE TRIGGER keep_children BEFORE DELETE ON child"
                   " BEGIN SELECT RAISE(ABORT, 'kept'); END");
    EXPECT_FALSE(f.store->mergeChild("sane", "sanne"));
    // The child has one exercise, so one row in each table is its complete state. A merge that was
    // half undone would leave a 0 somewhere.
    for (const char* table : {"child", "series", "exercise", "ability", "ability_history"})
        EXPECT_EQ(rowsOf(f.file, table, "sane"), 1) << table;
    EXPECT_EQ(*f.store->ability("Sanne"), (Rating{1.0, 3, 1}));
    scalar(f.file, "DROP TRIGGER keep_children");

    ASSERT_TRUE(f.store->mergeChild("sane", "sanne"));
    for (const char* table : {"child", "series", "exercise", "ability", "ability_history"})
        EXPECT_EQ(rowsOf(f.file, table, "sane"), 0) << table;
    const auto children = f.store->children();
    ASSERT_TRUE(children);
    ASSERT_EQ(children->size(), 2u);
    EXPECT_EQ((*children)[0].name, "Sanne");
    // 3 + 1 exercises, of which 2 + 1 are right. The last one played was under the merged name, a
    // day later, so the kept child takes that date.
    EXPECT_EQ((*children)[0].exercises, 4);
    EXPECT_EQ((*children)[0].right, 3);
    EXPECT_EQ((*children)[0].lastPlayed, "2026-12-17T10:00:01.000Z");
    EXPECT_EQ((*children)[1], (ChildSummary{"sem", "Sem", "2026-12-16T10:00:02.000Z", 2, 1}));
    EXPECT_EQ(f.store->recentSeries("sanne", 10)->size(), 2u);
    int rows = 0;
    ASSERT_TRUE(f.store->forEachExercise("sanne", [&](const ExerciseRow& row) {
        EXPECT_EQ(row.child, "Sanne");
        ++rows;
    }));
    EXPECT_EQ(rows, 4);
    // Three answers at 1.0 and one at -1.0.
    EXPECT_EQ(*f.store->ability("Sanne"), (Rating{0.5, 4, 1}));
    EXPECT_EQ(f.store->abilityHistory("Sanne")->size(), 4u);
    EXPECT_EQ(*f.store->ability("Sem"), (Rating{0.25, 2, 0}));
    // A name typed later for the merged-away child starts a child of its own again.
    play(*f.store, "Sane", kMorningMs + 2 * kDayMs, 1, Rating{0.0, 1, 0});
    EXPECT_EQ(f.store->children()->size(), 3u);
}

namespace {
// What can be wrong with the file or its folder before the store first touches it. The switch in
// the test below sets up each state.
enum class Fault { Damaged, ReadOnly, Locked, MissingFolder, FolderIsAFile };

// One fault with what the store should still manage. Writing and reading are kept apart because a
// read-only or locked file can still be read.
struct FaultCase {
    Fault fault;
    const char* name;
    bool writes; // whether writing works despite it (a missing folder is made)
    bool reads;
};
} // namespace

TEST(SqliteStore, ADamagedLockedReadOnlyOrMissingFileIsReportedNeverThrownAndLeftAsItWas)
{
    const FaultCase cases[] = {
        {Fault::Damaged, "damaged", false, false},
        {Fault::ReadOnly, "read-only", false, true},
        {Fault::Locked, "locked", false, true},
        {Fault::MissingFolder, "missing folder", true, true},
        {Fault::FolderIsAFile, "folder is a file", false, false},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        fs::path file = folder.file("Data/zommel.sqlite");
        SqlEngine engine = sqliteEngine(file, std::chrono::milliseconds(100));
        std::string before;
        // Declared outside the switch, so that the lock is still held while the store tries to
        // write.
        QSqlDatabase locker;
        switch (c.fault) {
        case Fault::Damaged:
            before = std::string(4096, 'x');
            writeBytes(file, before);
            break;
        case Fault::ReadOnly: {
            // A temporary store makes a complete file first and is gone at the end of the
            // statement. Taking away the write permission then also covers the folder, where
            // SQLite would make its extra files for write-ahead mode.
            ASSERT_TRUE(SqlProgressStore(sqliteEngine(file)).schemaVersion() > 0);
            ::chmod(file.c_str(), 0444);
            ::chmod(file.parent_path().c_str(), 0555);
            // Root writes whatever the mode says: SQLite is then told the file is read-only.
            if (::geteuid() == 0) {
                // The old function is copied before engine.name is replaced, since the new one
                // calls it first and then adds the option. Qt heeds connect options that are set
                // before the connection is opened.
                auto name = engine.name;
                engine.name = [name](QSqlDatabase& db) {
                    name(db);
                    db.setConnectOptions("QSQLITE_OPEN_READONLY");
                };
            }
            break;
        }
        case Fault::Locked: {
            ASSERT_TRUE(SqlProgressStore(sqliteEngine(file)).schemaVersion() > 0);
            locker = QSqlDatabase::addDatabase("QSQLITE", "locker");
            locker.setDatabaseName(QString::fromStdString(file.string()));
            ASSERT_TRUE(locker.open());
            // Keeps other writers out until the rollback. In write-ahead mode readers are not held
            // up by this, which is why the locked case expects reading to work.
            ASSERT_TRUE(QSqlQuery(locker).exec("BEGIN EXCLUSIVE"));
            break;
        }
        case Fault::MissingFolder:
            break;
        case Fault::FolderIsAFile:
            writeBytes(folder.file("Data"), "not a folder");
            file = folder.file("Data/zommel.sqlite");
            break;
        }
        {
            // The store has a block of its own, so it is closed before the file is compared and
            // the permissions are put back.
            SqlProgressStore store(engine);
            SeriesRecord series = seriesOf("Lotte", at(kMorningMs));
            EXPECT_EQ(store.recordExercise(series, exerciseOf(1, at(kMorningMs), true)), c.writes);
            if (!c.writes) {
                EXPECT_FALSE(store.lastError().isEmpty());
            }
            EXPECT_EQ(store.children().has_value(), c.reads);
            if (c.fault == Fault::Locked) {
                // Another program that has finished its writing no longer stands in the way.
                QSqlQuery(locker).exec("ROLLBACK");
                // The same store object must recover by itself once the lock is gone. The count of
                // 1 below shows that the refused exercise left nothing behind.
                EXPECT_TRUE(store.recordExercise(series, exerciseOf(2, at(kMorningMs), true)));
                EXPECT_EQ(store.children()->front().exercises, 1);
            }
        }
        // The unreadable file must be the same byte for byte: it is not replaced by a new, empty
        // database.
        if (c.fault == Fault::Damaged) {
            EXPECT_EQ(readBytes(file), before);
        }
        // Valid in the locked case alone. The handle is emptied before removeDatabase, because Qt
        // counts a connection as in use while a copy of it exists. The next case can then start
        // without it.
        if (locker.isValid()) {
            locker.close();
            locker = QSqlDatabase();
            QSqlDatabase::removeDatabase("locker");
        }
        ::chmod(file.parent_path().c_str(), 0755);
    }
}

TEST(SqliteStore, AClassLearnsEachKindFromItsAnswerRowsAndItsComputersUseThat)
{
    // The "server": rows of two children from other computers, with the ability each had; a
    // row the time ran out on counts for nothing unless it was filled in right.
    StoreFixture server;
    SeriesRecord series = seriesOf("Lotte", at(kMorningMs));
    std::vector<ladder::KnownAnswer> aab;
    int number = 0;
    // Writes one answer with the ability the child had before it. AAB answers are also collected
    // in `aab`, from which the expected figure is worked out later. The running number gives each
    // row a time of its own.
    const auto answer = [&](const std::string& child, const std::string& kind, double before,
                            bool right) {
        series.child = child;
        ++number;
        ExerciseRecord e = exerciseOf(number, at(kMorningMs + number * 1000), right, 3, kind);
        e.ratings = RatingsAfter{{before, number, 0}, kind, {0.0, 0, 0}, before};
        ASSERT_TRUE(server.store->recordExercise(series, e));
        if (kind == "AAB")
            aab.push_back({before, right});
    };
    // Until the ladder knows a child, its rows teach no kind: both children are new and
    // climb AB, wrong now and then; their later AB rows are all right and tell nothing either.
    for (int i = 0; i < 8; ++i) {
        answer("Lotte", "AB", -2.0, i != 0 && i != 4);
        answer("Sem", "AB", -2.0, i != 1 && i != 4);
    }
    aab.clear();
    // Eight AAB answers at two abilities: three of four right at -1.0 and two of four at 1.0. With
    // both right and wrong answers among them, a difficulty can be worked out.
    for (int i = 0; i < 4; ++i) {
        answer("Lotte", "AAB", -1.0, i != 0);
        answer("Sem", "AAB", 1.0, i % 2 == 0);
        answer("Sem", "ABCD", 1.0, true); // all right: tells nothing yet
    }
    // A row outside "vanzelf" has no ability with it and counts for nothing.
    ASSERT_TRUE(server.store->recordExercise(series, exerciseOf(99, at(kMorningMs), false)));
    // Timed out and wrong, so it is left out of `aab`. The next row, timed out but right, is added
    // there: the store has to treat the two differently to match the expected figure.
    ExerciseRecord timedOut = exerciseOf(100, at(kMorningMs + 200'000), false, 15, "AAB");
    timedOut.timedOut = true;
    timedOut.ratings = RatingsAfter{{1.0, 50, 10}, "AAB", {0.0, 0, 0}, 1.0};
    ASSERT_TRUE(server.store->recordExercise(series, timedOut));
    ExerciseRecord rightAtTheLimit = exerciseOf(101, at(kMorningMs + 201'000), true, 3, "AAB");
    rightAtTheLimit.timedOut = true;
    rightAtTheLimit.ratings = RatingsAfter{{1.0, 51, 10}, "AAB", {0.0, 0, 0}, 1.0};
    ASSERT_TRUE(server.store->recordExercise(series, rightAtTheLimit));
    aab.push_back({1.0, true});

    const auto fromRows = server.store->difficultiesFromAnswers();
    ASSERT_TRUE(fromRows);
    // Three kinds were answered and one remains. AB falls away because the children were still new
    // when they got it wrong, and ABCD because it was answered right each time.
    ASSERT_EQ(fromRows->size(), 1u);
    EXPECT_EQ(fromRows->front().kind, "AAB");
    // The same answers, summed in another order.
    const Rating expected = *ladder::difficultyFrom(aab);
    // Adding floating-point numbers in another order can change the last digits, so the value gets
    // a small margin. The counts are whole numbers and must match exactly.
    EXPECT_NEAR(fromRows->front().rating.value, expected.value, 1e-9);
    EXPECT_EQ(fromRows->front().rating.count, expected.count);
    EXPECT_EQ(fromRows->front().rating.wrong, expected.wrong);

    // This computer's store learned AB and AAB on its own.
    StoreFixture local;
    ASSERT_TRUE(local.store->setDifficulty("AB", Rating{-2.4, 30, 7}));
    ASSERT_TRUE(local.store->setDifficulty("AAB", Rating{-1.9, 12, 3}));
    ClassProgressStore store(*local.store, {});
    // Captured by reference, so filling it later changes what the store is told. An empty optional
    // stands for figures that have not arrived.
    std::optional<std::vector<KindDifficulty>> fetched;
    store.setClassDifficulties([&] { return fetched; });
    // Until the class's figures have come, this computer's own stand.
    EXPECT_EQ(*store.difficulties(),
              (std::vector<KindDifficulty>{{"AAB", {-1.9, 12, 3}}, {"AB", {-2.4, 30, 7}}}));
    fetched = fromRows;
    const auto kinds = store.difficulties();
    ASSERT_TRUE(kinds);
    // The class's figure replaces this computer's own for AAB. AB, about which the class has
    // nothing, keeps the local -2.4, so the two lists are merged kind by kind.
    EXPECT_EQ(*kinds, (std::vector<KindDifficulty>{{"AAB", fromRows->front().rating},
                                                   {"AB", {-2.4, 30, 7}}}));
}

TEST(SqliteStore, KeepsEachRatingsUncertaintyAndTimeAndEachChildsChallengeUntilTheChildIsWiped)
{
    StoreFixture f;
    ExerciseRecord e = exerciseOf(1, at(kMorningMs), true);
    // Besides value, count and wrong answers, this rating has an uncertainty of 0.62 and a time.
    // The kind's rating leaves its time at the default, which must come back unchanged as well.
    ladder::Rating ability{0.4, 12, 3, 0.62, kMorningMs};
    ladder::Rating kind{-2.1, 40, 9, 0.05};
    e.ratings = RatingsAfter{ability, "AB", kind, 0.3};
    ASSERT_TRUE(f.store->recordExercise(seriesOf("Lotte", at(kMorningMs)), e));
    ASSERT_TRUE(f.store->recordExercise(seriesOf("Sem", at(kMorningMs)),
                                        exerciseOf(1, at(kMorningMs + 5000), false)));

    EXPECT_EQ(f.store->challenge("Lotte"), ladder::Challenge::Usual);
    EXPECT_TRUE(f.store->setChallenge("Lotte", ladder::Challenge::Easy));
    // Overwrites Easy with Hard, as the key is the same once the blanks and capitals are gone.
    // After reopening, a third spelling must find Hard.
    EXPECT_TRUE(f.store->setChallenge(" lotte ", ladder::Challenge::Hard)) << "the same child";
    EXPECT_FALSE(f.store->setChallenge("Nobody", ladder::Challenge::Easy))
        << "no child to keep it with";
    f.reopen();
    EXPECT_EQ(*f.store->ability("Lotte"), ability);
    EXPECT_EQ(f.store->difficulties()->front().rating, kind);
    EXPECT_EQ(f.store->challenge("LOTTE"), ladder::Challenge::Hard);
    EXPECT_EQ(f.store->challenge("Sem"), ladder::Challenge::Usual);
    EXPECT_EQ(f.store->challenge("Nobody"), ladder::Challenge::Usual);

    ASSERT_TRUE(f.store->deleteChild("lotte"));
    // The settings have a table of their own, which deleteChild must empty too. Left behind, the
    // old setting would pass to the next child with the same name, who is expected to begin at
    // Usual.
    EXPECT_EQ(scalar(f.file, "SELECT COUNT(*) FROM child_setting").toInt(), 0);
    ASSERT_TRUE(f.store->recordExercise(seriesOf("Lotte", at(kMorningMs + kDayMs)),
                                        exerciseOf(1, at(kMorningMs + kDayMs), true)));
    EXPECT_EQ(f.store->challenge("Lotte"), ladder::Challenge::Usual) << "a new Lotte";
}
