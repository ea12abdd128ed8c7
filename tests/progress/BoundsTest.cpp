// Values no play can produce are refused where they would come in, and what an old or damaged
// file holds of them spoils neither the sums nor the ladder.
#include "ProgressFixture.h"
#include "ladder/AdaptiveLadder.h"
#include "ladder/Ladder.h"
#include "progress/ProgressSchema.h"

#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlQuery>

#include <cmath>
#include <functional>
#include <limits>

namespace {
// Runs statements on the file with a connection of its own, as a hand or an older program would.
void execute(const std::filesystem::path& file, std::initializer_list<const char*> statements)
{
    {
        // The inner block ends the life of db before removeDatabase is called: Qt wants no handle
        // left on a connection that is being removed. The name is the helper's own, so the store's
        // connection is not disturbed.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "zommel-test-hand");
        db.setDatabaseName(QString::fromStdString(file.string()));
        ASSERT_TRUE(db.open());
        for (const char* sql : statements)
            ASSERT_TRUE(QSqlQuery(db).exec(sql)) << sql;
        db.close();
    }
    QSqlDatabase::removeDatabase("zommel-test-hand");
}
} // namespace

// Each case starts from a valid series and exercise and spoils one thing, so a refusal can only
// come from that one. The refusal must cover the whole record, the child included.
TEST(StoreBounds, ARecordNoPlayCanProduceIsRefusedAndNothingOfItIsKept)
{
    // A finite number, so a check for infinity or NaN alone would let it through; only a bound on
    // the size refuses it.
    const double huge = 1e308;
    const struct {
        const char* what;
        // Takes both records, because some cases spoil the series and others the exercise.
        std::function<void(SeriesRecord&, ExerciseRecord&)> spoil;
    } cases[] = {
        {"more right circles than a row has",
         [](SeriesRecord&, ExerciseRecord& e) { e.rightCircles = 15; }},
        {"three points for one row", [](SeriesRecord&, ExerciseRecord& e) { e.points = 3; }},
        {"a negative duration", [](SeriesRecord&, ExerciseRecord& e) { e.durationMs = -1; }},
        {"a unit of other letters", [](SeriesRecord&, ExerciseRecord& e) { e.unit = "AX"; }},
        {"row 0", [](SeriesRecord&, ExerciseRecord& e) { e.number = 0; }},
        {"five colours", [](SeriesRecord& s, ExerciseRecord&) { s.settings.colours = 5; }},
        {"negative points in the series", [](SeriesRecord& s, ExerciseRecord&) { s.points = -4; }},
        {"an ability of 1e308",
         [=](SeriesRecord&, ExerciseRecord& e) {
             // Only the child's new ability is out of bounds; the counts, the kind's difficulty
             // and the ability before are fine.
             e.ratings = RatingsAfter{Rating{huge, 1, 0}, "AB", Rating{-2.5, 0, 0}, 0.0};
         }},
        {"a difficulty of -1e308",
         [=](SeriesRecord&, ExerciseRecord& e) {
             e.ratings = RatingsAfter{Rating{0.0, 1, 0}, "AB", Rating{-huge, 0, 0}, 0.0};
         }},
        {"more wrong answers than answers",
         [](SeriesRecord&, ExerciseRecord& e) {
             // Both values are ordinary here. The fault lies between the counts: 3 wrong out of 2
             // answers.
             e.ratings = RatingsAfter{Rating{0.0, 2, 3}, "AB", Rating{-2.5, 0, 0}, 0.0};
         }},
        {"an ability before of infinity",
         [](SeriesRecord&, ExerciseRecord& e) {
             e.ratings = RatingsAfter{Rating{0.0, 1, 0}, "AB", Rating{-2.5, 0, 0},
                                      std::numeric_limits<double>::infinity()};
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new store for each case, so that a record wrongly kept by one cannot hide in the next.
        StoreFixture f;
        SeriesRecord series = seriesOf("Lotte", at(kMorningMs));
        ExerciseRecord exercise = exerciseOf(1, at(kMorningMs + 1000), true);
        c.spoil(series, exercise);
        EXPECT_FALSE(f.store->recordExercise(series, exercise));
        // Recording an exercise also brings the child into the file, so an empty list shows that
        // the refused record did not leave even the child behind.
        EXPECT_EQ(f.store->children()->size(), 0u);
        // A child without ratings still gets an answer, with a count of 0, which is why the result
        // can be read here.
        EXPECT_EQ(f.store->ability("Lotte")->count, 0);
    }
}

TEST(StoreBounds, RatingsBeyondPlayAreRefusedAndOnesAlreadyKeptCountAsNeverRated)
{
    StoreFixture f;
    const double huge = 1e308;
    EXPECT_FALSE(f.store->setDifficulty("AB", Rating{huge, 4, 1}));
    EXPECT_FALSE(f.store->setDifficulty("AB", Rating{0.5, -1, 0}));
    EXPECT_FALSE(f.store->setAbility("Lotte", Rating{-huge, 3, 1}, {}));
    // The rating itself is good; one value out of bounds in the list that goes with it is enough
    // to refuse the whole call.
    EXPECT_FALSE(
        f.store->setAbility("Lotte", Rating{0.5, 3, 1}, {{"2026-12-16T10:00:00.000Z", huge}}));
    // An uncertainty is not known (negative) or positive and bounded; a time is after 1970.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The first four spoil the uncertainty and the last two the time. -huge * 10 leaves the range
    // of a double and becomes minus infinity, so being negative is not enough to pass as "not
    // known".
    for (const Rating& rating :
         {Rating{0.5, 3, 1, nan}, Rating{0.5, 3, 1, 0.0}, Rating{0.5, 3, 1, 1e9},
          Rating{0.5, 3, 1, -huge * 10}, Rating{0.5, 3, 1, 0.4, -5},
          Rating{0.5, 3, 1, 0.4, std::numeric_limits<std::int64_t>::max()}}) {
        SCOPED_TRACE(testing::PrintToString(rating.uncertainty) + " " +
                     testing::PrintToString(rating.answeredAtMs));
        EXPECT_FALSE(f.store->setDifficulty("AB", rating));
        EXPECT_FALSE(f.store->setAbility("Lotte", rating, {}));
    }
    // The same kind is accepted first without an uncertainty and then with one of 0.05, so the
    // refusals above are not due to the kind of call.
    EXPECT_TRUE(f.store->setDifficulty("ABB", Rating{-1.5, 30, 8}));
    // One kind and not two: the refused calls for AB left no row.
    EXPECT_TRUE(f.store->difficulties()->size() == 1u);
    EXPECT_TRUE(f.store->setDifficulty("ABB", Rating{-1.5, 30, 8, 0.05}));

    // What an older program let in.
    execute(f.file,
            {"INSERT INTO difficulty (kind, value, answers, wrong) VALUES ('AB', 1e308, 5, 1)",
             "INSERT INTO difficulty (kind, value, answers, wrong)"
             " VALUES ('AAB', 0.5, 9000000000, 1)",
             "INSERT INTO child (child_key, name) VALUES ('daan', 'Daan')",
             "INSERT INTO ability (child_key, value, answers, wrong)"
             " VALUES ('daan', -1e308, 5, 1)",
             "INSERT INTO difficulty (kind, value, answers, wrong, uncertainty)"
             " VALUES ('ABC', 0.5, 9, 1, 1e308)",
             "INSERT INTO difficulty (kind, value, answers, wrong, uncertainty)"
             " VALUES ('ABCD', 1.5, 9, 1, 0)",
             "INSERT INTO child (child_key, name) VALUES ('sem', 'Sem')",
             "INSERT INTO ability (child_key, value, answers, wrong, uncertainty, answered_at)"
             " VALUES ('sem', 0.5, 5, 1, 0.5, '1960-01-01T00:00:00.000Z')"});
    const auto kinds = f.store->difficulties();
    ASSERT_TRUE(kinds);
    // Five kinds are in the file by now. Four are passed over: AB for its value, AAB for a count
    // that does not fit in 32 bits, ABC and ABCD for their uncertainty. ABB, set twice, is listed
    // once.
    ASSERT_EQ(kinds->size(), 1u);
    EXPECT_EQ((*kinds)[0].kind, "ABB");
    // The rows exist, but Daan's value of -1e308 and Sem's time in 1960 make each rating count as
    // if there were none.
    EXPECT_EQ(f.store->ability("Daan")->count, 0);
    EXPECT_EQ(f.store->ability("Sem")->count, 0);
}

TEST(StoreBounds, HugeRightFlagsInTheFileLeaveEverySumOfTheViewReadable)
{
    StoreFixture f;
    SeriesRecord series = seriesOf("Lotte", at(kMorningMs));
    ASSERT_TRUE(f.store->recordExercise(series, exerciseOf(1, at(kMorningMs + 1000), true)));
    // One right and one wrong, so that the totals kept at writing (1) differ from what the changed
    // rows say (2).
    ASSERT_TRUE(f.store->recordExercise(series, exerciseOf(2, at(kMorningMs + 2000), false)));
    // Two values whose sum leaves 64 bits.
    execute(f.file, {"UPDATE exercise SET is_right = 9223372036854775807"});
    const auto children = f.store->children();
    ASSERT_TRUE(children);
    // The list reads the totals kept as each exercise was written, which the change to the
    // rows behind the store's back does not reach.
    EXPECT_EQ((*children)[0].right, 1);
    const auto days = f.store->days("lotte", "");
    ASSERT_TRUE(days);
    // Each flag counts as one right answer however large it is, so two rows give 2. The patterns
    // and the recent series below must agree.
    EXPECT_EQ((*days)[0].right, 2);
    const auto patterns = f.store->patterns("lotte", "");
    ASSERT_TRUE(patterns);
    EXPECT_EQ((*patterns)[0].right, 2);
    const auto recent = f.store->recentSeries("lotte", 5);
    ASSERT_TRUE(recent);
    EXPECT_EQ((*recent)[0].right, 2);
}

TEST(StoreBounds, ACounterAtItsEndStaysThereInsteadOfOverflowing)
{
    // The ladder's own limit and the largest int: at the second, adding one would be undefined
    // behaviour in C++.
    for (const int start : {ladder::kMaxAnswers, std::numeric_limits<int>::max()}) {
        SCOPED_TRACE(start);
        Rating child{0.5, start, 10};
        Rating kind{0.0, start, 10};
        // At the end both counters stand still together; if only the wrong answers went on
        // counting, they could in time exceed the answers. The ability is still worked out and
        // must stay finite.
        ladder::update(child, kind, ladder::Answer{false, 0.5}, 0.0, true);
        EXPECT_EQ(child.count, start);
        EXPECT_EQ(child.wrong, 10);
        EXPECT_TRUE(std::isfinite(child.value));
    }
    // Far below the limit counting goes on as usual: three answers and one more make 4.
    std::vector<ladder::KnownAnswer> answers(3, ladder::KnownAnswer{0.0, true});
    answers.push_back({0.0, false});
    EXPECT_EQ(ladder::difficultyFrom(answers)->count, 4);
}

// Builds an old file by hand, lets the store bring it up to date, and then reads old and new
// series side by side.
TEST(StoreBounds, AVanzelfSeriesIsKeptAsAdaptiveAndOldFilesTellByTheirExercises)
{
    StoreFixture f;
    // Version 2, as an earlier program left it: a "vanzelf" series knows only its colours.
    std::filesystem::create_directories(f.file.parent_path());
    {
        // The store must not have made its tables yet: the CREATE TABLE below would fail on an
        // existing one, and the test would stop there.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "zommel-test-old");
        db.setDatabaseName(QString::fromStdString(f.file.string()));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec("CREATE TABLE schema_version (version INTEGER NOT NULL)"));
        for (const SchemaMigration& step : progressMigrations()) {
            // The program's own migrations are used but stopped after step 2, so the old layout is
            // the real one and later steps are left for the store.
            if (step.version > 2)
                continue;
            for (const std::string& sql : step.statements) {
                ASSERT_TRUE(q.exec(QString::fromStdString(sql))) << sql;
            }
        }
        // Neither series row says whether it was adaptive. 'ladder' is set to 2 colours, but its
        // exercise has 3 and an ability before it of -1.4; 'fixed' has no exercise to tell
        // anything.
        for (const char* sql :
             {"INSERT INTO schema_version VALUES (2)",
              "INSERT INTO child VALUES ('lotte', 'Lotte')",
              "INSERT INTO series (id, child_key, started_at, colours, exercises, time_limit,"
              " speech, shapes) VALUES ('fixed', 'lotte', '2026-12-16T10:00:00.000Z', 3, 10, 0, 1, "
              "0)",
              "INSERT INTO series (id, child_key, started_at, colours, exercises, time_limit,"
              " speech, shapes) VALUES ('ladder', 'lotte', '2026-12-16T11:00:00.000Z', 2, 10, 0, 1,"
              " 0)",
              "INSERT INTO exercise (id, series_id, child_key, number, checked_at,"
              " utc_offset_minutes, local_day, unit, colours, is_right, right_circles,"
              " corrections, duration_ms, timed_out, points, ability_before) VALUES ('e1',"
              " 'ladder', 'lotte', 1, '2026-12-16T11:00:05.000Z', 60, '2026-12-16', 'ABC', 3, 1, 6,"
              " 0, 5000, 0, 1, -1.4)"})
            ASSERT_TRUE(q.exec(sql)) << sql;
        // The query and the handle both go at the end of this block, before the connection's name
        // is removed.
        db.close();
    }
    QSqlDatabase::removeDatabase("zommel-test-old");
    // Makes the store start afresh on the file that was just written under it.
    f.reopen();

    SeriesRecord now = seriesOf("Lotte", at(kMorningMs + 7200000));
    now.settings.adaptive = true;
    ASSERT_TRUE(f.store->recordExercise(now, exerciseOf(1, at(kMorningMs + 7201000), true)));
    // The file began at version 2, so reaching the current version shows that the remaining steps
    // were carried out on it.
    EXPECT_EQ(f.store->schemaVersion(), progressSchemaVersion());
    const auto series = f.store->recentSeries("lotte", 5);
    ASSERT_TRUE(series);
    ASSERT_EQ(series->size(), 3u);
    // Newest first: the series recorded just now, then the one of 11:00, then the one of 10:00.
    // The id of the new one is not known here, so only its flag is compared.
    const struct {
        const char* id;
        bool adaptive;
    } expected[] = {{"", true}, {"ladder", true}, {"fixed", false}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        if (*expected[i].id) {
            EXPECT_EQ((*series)[i].id, expected[i].id);
        }
        EXPECT_EQ((*series)[i].adaptive, expected[i].adaptive);
    }
}
