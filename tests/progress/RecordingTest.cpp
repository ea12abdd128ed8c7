// What the exercise rules keep of the play, in a real progress file.
#include "ProgressFixture.h"
#include "exercise/ExerciseTestSupport.h"
#include "exercise/PatternKinds.h"
#include "exercise/TaskFamilies.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {
// Copies the rows in the order the store hands them out, since the callback sees them by
// reference. What forEachExercise returns is not looked at here, so the tests assert the number of
// rows before they index into them.
std::vector<ExerciseRow> rowsOf(ProgressStore& store)
{
    std::vector<ExerciseRow> rows;
    store.forEachExercise("", [&](const ExerciseRow& r) { rows.push_back(r); });
    return rows;
}

// Adds each comparison as 0 or 1, so the result is the number of boxes with "voortgang" in their
// text. Praise boxes without that word add nothing: 0 does not mean that no box was shown.
int progressBoxes(const ScriptedDialogs& dialogs)
{
    int n = 0;
    for (const auto& box : dialogs.shown)
        n += box.text.find("voortgang") != std::string::npos;
    return n;
}
} // namespace

// Plays two checked rows in one series and a third that runs out of time in the next, then
// compares them with a table. The clock is moved by hand, so the durations are exact sums and not
// measured time.
TEST(ProgressRecording, EachCheckKeepsTheChildPatternTimeCorrectionsAndPoints)
{
    StoreFixture store;
    ExerciseFixture f({0.0}, *store.store);
    f.rules.setSwitch(Switch::Speech, false);
    f.rules.setSwitch(Switch::Shapes, true);
    f.rules.startSeries();
    // The name comes after the first series has started; it still counts for it.
    f.session.setPlayerName("Lotte");

    f.clock.advanceMs(4200);
    f.answerRight();
    f.rules.check();

    // The time of a row starts afresh after the check before it: this one must get 7000 ms, not
    // 4200 + 7000.
    f.clock.advanceMs(7000);
    f.answerWrong();
    f.rules.stepBack();
    f.rules.stepBack(); // hidden after the first: a second press counts nothing
    f.answerWrong();
    f.rules.check();

    // A new series with the time limit: the old one ends broken off.
    f.rules.chooseColours(3);
    // Closing the settings starts the series with three colours and the time limit, so its first
    // row is an ABC row that is number 1 again.
    f.rules.setSwitch(Switch::TimeLimit, true);
    f.rules.closeSettings();
    f.clock.advanceMs(1000);
    // One circle is filled in after 1000 ms and then nothing more, so the row is unfinished and
    // counts as wrong. Its duration is 1000 + 15000 = 16000 ms. Moving the clock does not end the
    // row; the countdown ticks below do.
    f.rules.choose(0);
    f.clock.advanceMs(15000);
    for (int tick = 0; tick < MainScreenState::kCountdownTicks; ++tick)
        f.rules.countdownTick();

    const auto rows = rowsOf(*store.store);
    ASSERT_EQ(rows.size(), 3u);
    const struct {
        int number;
        const char* unit;
        int colours;
        bool right;
        int corrections;
        int durationMs;
        bool timedOut;
        int points;
    } expected[] = {
        {1, "AB", 2, true, 0, 4200, false, 1},
        {2, "AB", 2, false, 1, 7000, false, 0},
        {1, "ABC", 3, false, 0, 16000, true, 0},
    };
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].child, "Lotte");
        EXPECT_EQ(rows[i].exercise.number, expected[i].number);
        EXPECT_EQ(rows[i].exercise.unit, expected[i].unit);
        EXPECT_EQ(rows[i].exercise.colours, expected[i].colours);
        EXPECT_EQ(rows[i].exercise.right, expected[i].right);
        EXPECT_EQ(rows[i].exercise.corrections, expected[i].corrections);
        EXPECT_EQ(rows[i].exercise.durationMs, expected[i].durationMs);
        EXPECT_EQ(rows[i].exercise.timedOut, expected[i].timedOut);
        EXPECT_EQ(rows[i].exercise.points, expected[i].points);
        EXPECT_EQ(rows[i].day, "2026-12-16");
    }
    // A right row has its six circles right. For the wrong one it is enough that some circle is
    // wrong; how many depends on what answerWrong fills in.
    EXPECT_EQ(rows[0].exercise.rightCircles, 6);
    EXPECT_LT(rows[1].exercise.rightCircles, 6);
    EXPECT_EQ(rows[0].seriesId, rows[1].seriesId);
    EXPECT_NE(rows[1].seriesId, rows[2].seriesId);

    const auto series = *store.store->recentSeries("lotte", 10);
    ASSERT_EQ(series.size(), 2u);
    // Newest first: the timed series is under way, the first was broken off with 1 point.
    EXPECT_TRUE(series[0].ended.empty());
    EXPECT_TRUE(series[0].timeLimit);
    EXPECT_EQ(series[0].colours, 3);
    EXPECT_FALSE(series[1].ended.empty());
    EXPECT_FALSE(series[1].finished);
    EXPECT_EQ(series[1].points, 1);
    EXPECT_EQ(series[1].checked, 2);
    // Speech was switched off and shapes on before the first series began, so the two columns
    // joined read "01". Sorting by the start puts that first series in front.
    EXPECT_EQ(
        scalar(store.file, "SELECT speech || shapes FROM series ORDER BY started_at").toString(),
        "01");
    EXPECT_EQ(progressBoxes(f.dialogs), 0);
}

TEST(ProgressRecording, AFinishedSeriesIsKeptFinishedAndLeavingMidSeriesBreaksItOff)
{
    StoreFixture store;
    ExerciseFixture f({0.0}, *store.store);
    f.session.setPlayerName("Sem");
    f.rules.startSeries();
    // Ten rows fill the series, so the tenth check finishes it. At 3 s a row that is 30 s after
    // ten o'clock, the end expected below; the restart that follows must not move it.
    for (int i = 0; i < 10; ++i) {
        f.clock.advanceMs(3000);
        f.answerRight();
        f.rules.check();
    }
    f.rules.restart();
    f.clock.advanceMs(3000);
    f.answerRight();
    f.rules.check();
    // A minute passes after the last check. Leaving then ends the second series at 30 + 3 + 60 =
    // 93 s, so at 10:01:33: a series broken off by leaving ends at that moment and not at its last
    // check.
    f.clock.advanceMs(60000);
    f.rules.leave();

    const auto series = *store.store->recentSeries("sem", 10);
    ASSERT_EQ(series.size(), 2u);
    EXPECT_TRUE(series[1].finished);
    EXPECT_EQ(series[1].points, 10);
    EXPECT_EQ(series[1].checked, 10);
    EXPECT_EQ(series[1].ended, "2026-12-16T10:00:30.000Z"); // at the last check
    EXPECT_FALSE(series[0].finished);
    EXPECT_EQ(series[0].ended, "2026-12-16T10:01:33.000Z"); // when the program closed
    EXPECT_EQ(series[0].checked, 1);
}

// The child cannot mend the store: no box in front of the child, one note for the adults.
TEST(ProgressRecording, AStoreThatCannotWriteIsOneNoteForTheAdultsAndTheScoresAreStillOffered)
{
    TempFolder folder;
    // These bytes do not begin with the header of a SQLite file, so SQLite refuses them as a
    // database. They are in place before the store is first used, so no write can succeed.
    writeBytes(folder.file("zommel.sqlite"), std::string(4096, 'x'));
    SqlProgressStore damaged(sqliteEngine(folder.file("zommel.sqlite")));
    ExerciseFixture f({0.0}, damaged);
    f.rules.startSeries();
    // Three checks give three failing writes, so a note for each failure would make three notes
    // where one is expected. The points and the offered scores do not depend on the store and
    // still come to three.
    for (int i = 0; i < 3; ++i) {
        f.answerRight();
        f.rules.check();
    }
    EXPECT_EQ(progressBoxes(f.dialogs), 0);
    for (const auto& box : f.dialogs.shown)
        EXPECT_TRUE(box.title == "PRIMA !") << box.title << ": " << box.text;
    ASSERT_EQ(f.adultNotes.size(), 1u);
    EXPECT_EQ(f.adultNotes[0],
              "De voortgang kon niet bewaard worden; er wordt gewoon verder gespeeld.");
    EXPECT_EQ(f.scores.offered.size(), 3u);
    EXPECT_EQ(f.s().series.points, 3);
}

// No name is given in this test, so the ability and its history are looked up under "vriendje",
// the key that stands for a child without a name.
TEST(ProgressRecording, InVanzelfEachRowKeepsItsKindAndTheLaddersRatingsAfterIt)
{
    StoreFixture store;
    ExerciseFixture f({0.0}, *store.store);
    f.rules.chooseAdaptive();
    f.rules.startSeries();
    std::vector<std::string> units;
    std::vector<std::string> families;
    for (int row = 0; row < 4; ++row) {
        // Unit and family are read before the check, because after it the state already shows the
        // next row. Read later, each row would be compared with the one that follows it.
        units.emplace_back(f.s().unit);
        families.emplace_back(f.s().family);
        f.clock.advanceMs(3000);
        f.answerRight();
        f.rules.check();
    }
    const auto rows = rowsOf(*store.store);
    ASSERT_EQ(rows.size(), 4u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].exercise.unit, units[i]) << i;
        EXPECT_EQ(rows[i].exercise.colours, coloursInUnit(units[i])) << i;
    }
    // Gives the index of a family by subtracting the start of the array from the family's address.
    // That holds because taskFamily returns a reference into kTaskFamilies; with a copy the
    // subtraction would have no meaning.
    const auto placeOf = [](const std::string& name) {
        return &taskFamily(name) - kTaskFamilies.data();
    };
    EXPECT_GT(placeOf(families.back()), placeOf(families.front())) << "a child always right climbs";
    const auto ability = store.store->ability("vriendje");
    ASSERT_TRUE(ability);
    EXPECT_EQ(ability->count, 4);
    // The rating read back must equal the one the ladder holds in memory, so the store may neither
    // round it nor lag one answer behind.
    EXPECT_EQ(*ability, f.rules.ladder().child());
    const auto history = store.store->abilityHistory("vriendje");
    ASSERT_TRUE(history);
    EXPECT_EQ(history->size(), 4u);
    const auto kinds = store.store->difficulties();
    ASSERT_TRUE(kinds);
    EXPECT_FALSE(kinds->empty());
}

TEST(ProgressRecording, InVanzelfTheStoreKeepsBothRatingsOfTheNamedChild)
{
    StoreFixture store;
    ExerciseFixture f({0.0}, *store.store);
    f.rules.chooseAdaptive();
    f.rules.setSwitch(Switch::TimeLimit, true);
    f.rules.startSeries();
    // The name is given after the first row is laid out; the row and its answer are the named
    // child's.
    f.session.setPlayerName("Lotte");
    f.rules.childNamed();
    // Read after childNamed, when the ladder stands at the rating of the named child. The same
    // number must come back as ability_before of the row, which holds the ability before the
    // answer and not after it.
    const double start = f.rules.ladder().child().value;
    f.answerRight();
    f.clock.advanceMs(3000);
    f.rules.check();
    const Rating afterRight = *store.store->ability("Lotte");
    EXPECT_EQ(afterRight.count, 1);
    EXPECT_EQ(afterRight.wrong, 0);
    EXPECT_GT(afterRight.value, start);
    // For a child that is not kept, ability gives a rating with count 0 and not an empty optional,
    // so this line needs no row of "vriendje" to exist.
    EXPECT_EQ(store.store->ability("vriendje")->count, 0);
    EXPECT_EQ(store.store->abilityHistory("Lotte")->size(), 1u);
    const auto kinds = *store.store->difficulties();
    ASSERT_EQ(kinds.size(), 1u);
    EXPECT_EQ(kinds[0].kind, kTaskFamilies.front().name);
    // The answer does make a row for the kind, but its rating is still the starting one: the first
    // answer of a new child moves the child's rating and leaves the kind's alone.
    EXPECT_EQ(kinds[0].rating, ladder::startingKinds(kTaskFamilies.size())[0])
        << "a new child teaches no kind";
    EXPECT_DOUBLE_EQ(scalar(store.file, "SELECT ability_before FROM exercise").toDouble(), start);
}

TEST(ProgressRecording, AVanzelfSeriesIsKeptAsTheLaddersAndAFixedOneAsFixed)
{
    StoreFixture store;
    ExerciseFixture f({0.0}, *store.store);
    f.session.setPlayerName("Lotte");
    f.rules.chooseAdaptive();
    f.rules.startSeries();
    f.answerRight();
    f.clock.advanceMs(3000);
    f.rules.check();

    // Choosing a fixed number of colours leaves "vanzelf", and closing the settings starts another
    // series. With the newest first, the fixed series is at index 0 and the adaptive one at index
    // 1.
    f.rules.chooseColours(3);
    f.rules.closeSettings();
    f.answerRight();
    f.rules.check();
    const auto series = store.store->recentSeries("lotte", 5);
    ASSERT_TRUE(series);
    ASSERT_EQ(series->size(), 2u);
    EXPECT_FALSE((*series)[0].adaptive);
    EXPECT_EQ((*series)[0].colours, 3);
    EXPECT_TRUE((*series)[1].adaptive);
}

// Each series keeps how hard "vanzelf" was set for the child it was played by as it began,
// the name given after its first row too; each row its task and family.
TEST(ProgressRecording, EachSeriesKeepsTheChildsChallengeAndEachRowItsTaskAndFamily)
{
    StoreFixture store;
    // setChallenge returns false for a child the store does not know. Writing an ability first
    // makes the child, so the setting has something to be kept with.
    ASSERT_TRUE(store.store->setAbility("Lotte", Rating{}, {}));
    ASSERT_TRUE(store.store->setChallenge("Lotte", ladder::Challenge::Hard));
    ExerciseFixture f({0.0}, *store.store);
    f.rules.chooseAdaptive();
    f.rules.startSeries();
    f.session.setPlayerName("Lotte");
    f.rules.childNamed();
    // Copied before the first check, as the state moves on to the next row after it.
    const std::string firstFamily(f.s().family);
    for (int row = 0; row < 2; ++row) {
        f.answerRight();
        f.clock.advanceMs(3000);
        f.rules.check();
    }
    // The parent makes it easier: the next series begins with it.
    ASSERT_TRUE(store.store->setChallenge("Lotte", ladder::Challenge::Easy));
    // The change made just before counts from this series on. The two rows already checked keep
    // Hard, and the third, in the new series, gets Easy.
    f.rules.startSeries();
    f.answerRight();
    f.clock.advanceMs(3000);
    f.rules.check();

    const auto rows = rowsOf(*store.store);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].exercise.family, firstFamily);
    for (const ExerciseRow& row : rows) {
        EXPECT_EQ(row.exercise.task, taskFamily(row.exercise.family).task);
        EXPECT_EQ(row.exercise.unit, taskFamily(row.exercise.family).unit);
    }
    EXPECT_EQ(rows[0].series.settings.challenge, ladder::Challenge::Hard);
    EXPECT_EQ(rows[1].series.settings.challenge, ladder::Challenge::Hard);
    EXPECT_EQ(rows[2].series.settings.challenge, ladder::Challenge::Easy);
    EXPECT_NE(rows[1].seriesId, rows[2].seriesId);
}

// The box, the points, the store and the ladder take one verdict, however the row was checked.
// The ladder weighs it: a row filled in right when the time ran out is right at the limit and
// counts less than one checked in time; one the time ran out on unfinished or wrong tells it
// nothing (the child may have looked away).
TEST(ProgressRecording, TheScreenThePointsTheStoreAndTheLadderAgreeOnEveryVerdict)
{
    // With the time limit on, a right row is worth 2 points, against 1 in the first test without
    // it. The last column is the number of answers the ladder counts: a wrong row that timed out
    // gives 0, though the store still keeps that row.
    const struct {
        const char* name;
        bool right;
        bool byTimeOut;
        const char* box;
        int points;
        int ladderAnswers;
    } cases[] = {
        {"right, checked", true, false, "PRIMA !", 2, 1},
        {"right, time ran out", true, true, "PRIMA !", 2, 1},
        {"wrong, checked", false, false, "OEPS ! FOUT !", 0, 1},
        {"wrong, time ran out", false, true, "OEPS ! FOUT !", 0, 0},
    };
    double rise[2] = {0.0, 0.0}; // right, checked and by time-out
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a store and play of its own, so they start from the same rating and the
        // two rises can be compared at the end.
        StoreFixture store;
        ExerciseFixture f({0.0}, *store.store);
        f.session.setPlayerName("Lotte");
        f.rules.chooseAdaptive();
        f.rules.setSwitch(Switch::TimeLimit, true);
        f.rules.startSeries();
        const Rating before = f.rules.ladder().child();
        if (c.right)
            f.answerRight();
        else
            f.answerWrong();
        if (c.byTimeOut) {
            f.clock.advanceMs(15000);
            for (int tick = 0; tick < MainScreenState::kCountdownTicks; ++tick)
                f.rules.countdownTick();
        } else {
            f.clock.advanceMs(3000);
            f.rules.check();
        }
        ASSERT_FALSE(f.dialogs.shown.empty());
        EXPECT_EQ(f.dialogs.shown[0].title, c.box);
        EXPECT_EQ(f.s().series.points, c.points);
        const auto rows = rowsOf(*store.store);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].exercise.right, c.right);
        EXPECT_EQ(rows[0].exercise.timedOut, c.byTimeOut);
        EXPECT_EQ(rows[0].exercise.points, c.points);
        const Rating after = *store.store->ability("Lotte");
        EXPECT_EQ(after.count, c.ladderAnswers);
        // Wrong answers the ladder counted: 1 for the wrong row that was checked, 0 for the one
        // that timed out, as that one is not counted as an answer at all.
        EXPECT_EQ(after.wrong, c.right ? 0 : c.ladderAnswers);
        if (c.right) {
            EXPECT_GT(after.value, before.value);
            rise[c.byTimeOut ? 1 : 0] = after.value - before.value;
        } else if (c.ladderAnswers > 0) {
            EXPECT_LT(after.value, before.value);
        } else {
            EXPECT_DOUBLE_EQ(after.value, before.value);
        }
    }
    EXPECT_LT(rise[1], rise[0]) << "right at the limit counts less than right in time";
}

// The row's time comes from a clock that setting the computer's time does not move, and stands
// still while the row is hidden from the child.
TEST(ProgressRecording, ARowsTimeIsTheTimeTheChildSawItWhateverTheComputersClockDid)
{
    constexpr std::int64_t kHourMs = 3'600'000;
    // The row is seen for 2000 ms before the disturbance and 4000 ms after it, so 6000 ms is
    // expected in each case, whatever the clock was set by and however long the row was hidden.
    const struct {
        const char* name;
        std::int64_t clockSetBy; // the time of day, set while the row is shown
        std::int64_t hiddenMs;   // behind another screen
        int durationMs;
    } cases[] = {
        {"clock as it was", 0, 0, 6000},
        {"clock set two hours on", 2 * kHourMs, 0, 6000},
        {"clock set two hours back", -2 * kHourMs, 0, 6000},
        {"a minute behind the about screen", 0, 60000, 6000},
        {"hidden while the clock is set on", kHourMs, 60000, 6000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StoreFixture store;
        ExerciseFixture f({0.0}, *store.store);
        f.rules.startSeries();
        f.clock.advanceMs(2000);
        // Sets the time of day without letting time pass. With the clock two hours back, the row
        // still lasts 6000 ms but is marked as checked at 08:00:06, where 10:00:06 would be the
        // undisturbed time.
        Moment now = f.clock.now();
        now.utcMs += c.clockSetBy;
        f.clock.set(now);
        if (c.hiddenMs > 0) {
            f.rules.setCovered(RowCover::About, true);
            f.clock.advanceMs(c.hiddenMs);
            f.rules.setCovered(RowCover::About, false);
        }
        f.clock.advanceMs(4000);
        f.answerRight();
        f.rules.check();
        const auto rows = rowsOf(*store.store);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].exercise.durationMs, c.durationMs);
        // When it was checked is the time of day, as the computer now tells it.
        EXPECT_EQ(rows[0].checkedAt, isoUtc(f.clock.now()));
    }
}

TEST(ProgressRecording, AChildWipedWhilePlayingIsKeptFromNothingAfterwards)
{
    StoreFixture store;
    ExerciseFixture f({0.0}, *store.store);
    f.session.setPlayerName("Lotte");
    f.rules.chooseAdaptive();
    f.rules.startSeries();
    for (int row = 0; row < 5; ++row) {
        f.clock.advanceMs(3000);
        f.answerRight();
        f.rules.check();
    }
    // The wipe takes two steps: deleteChild empties the store, and forgetChild resets the play in
    // memory. Without the second, the ladder and the running series would still hold the five
    // answers of before.
    ASSERT_TRUE(store.store->deleteChild("lotte"));
    f.rules.forgetChild();
    EXPECT_EQ(f.rules.ladder().child().count, 0);
    EXPECT_EQ(f.s().series.count, 0);
    EXPECT_EQ(f.s().unit, kPatternKinds.front());
    f.clock.advanceMs(3000);
    f.answerRight();
    f.rules.check();
    f.rules.leave();

    // Five answers before the wipe and one after it: a count of 1 and not 6 shows that the rating
    // started over, and the single row is number 1 of a new series.
    EXPECT_EQ(store.store->ability("Lotte")->count, 1);
    EXPECT_EQ(store.store->abilityHistory("Lotte")->size(), 1u);
    const auto rows = rowsOf(*store.store);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].exercise.number, 1);
    const auto series = *store.store->recentSeries("lotte", 10);
    ASSERT_EQ(series.size(), 1u) << "the wiped series does not come back, not even its end";
    EXPECT_EQ(series[0].checked, 1);
    EXPECT_EQ(series[0].points, 1);
}

TEST(ProgressRecording, TheLadderGoesOnWhereTheChildWasAfterARestart)
{
    StoreFixture store;
    std::vector<std::string> kindsBefore;
    Rating kept;
    {
        // The play lives in a block of its own because it uses the store: it has to be gone before
        // reopen replaces that store.
        ExerciseFixture f({0.0}, *store.store);
        f.session.setPlayerName("Lotte");
        f.rules.chooseAdaptive();
        f.rules.chooseExercises(20);
        f.rules.startSeries();
        for (int row = 0; row < 20; ++row) {
            f.clock.advanceMs(3000);
            f.answerRight();
            f.rules.check();
        }
        kept = f.rules.ladder().child();
        ASSERT_GT(f.rules.ladder().height(), 0.5);
    }
    store.reopen();
    ExerciseFixture again({0.0}, *store.store);
    // The blank in front and the small letter must lead to the same child, so the ladder starts at
    // the rating kept above. The child with another name further down starts at the first pattern.
    again.session.setPlayerName(" lotte");
    again.rules.chooseAdaptive();
    again.rules.startSeries();
    EXPECT_EQ(again.rules.ladder().child(), kept);
    EXPECT_GT(patternKindIndex(again.s().unit), 2) << "not from the bottom again";

    ExerciseFixture other({0.0}, *store.store);
    other.session.setPlayerName("Daan");
    other.rules.chooseAdaptive();
    other.rules.startSeries();
    EXPECT_EQ(other.s().unit, kPatternKinds.front());
}

TEST(ProgressRecording, InVanzelfEachChildPlaysAtItsParentsSettingFromTheNextSeriesOn)
{
    StoreFixture store;
    ExerciseFixture f({0.0}, *store.store);
    f.rules.chooseAdaptive();
    f.rules.startSeries();
    f.session.setPlayerName("Lotte");
    f.clock.advanceMs(5000);
    f.answerRight();
    f.rules.check();
    EXPECT_DOUBLE_EQ(f.rules.ladder().target(), 0.75) << "gewoon until a parent chooses";

    // The parent chooses behind the gate; the next series plays to it.
    ASSERT_TRUE(store.store->setChallenge("Lotte", ladder::Challenge::Easy));
    // Here the ladder takes up the parent's choice: Easy aims at 0.9, where the usual setting aims
    // at 0.75. Up to this call the running series goes on as it began.
    f.rules.startSeries();
    EXPECT_DOUBLE_EQ(f.rules.ladder().target(), 0.9);

    // Another child on the same computer keeps its own.
    f.session.setPlayerName("Sem");
    f.clock.advanceMs(5000);
    f.answerRight();
    f.rules.check();
    EXPECT_DOUBLE_EQ(f.rules.ladder().target(), 0.75);
}

TEST(ProgressRecording, InVanzelfEachRowKeepsItsTaskAndFamilyAndAllItsCircles)
{
    StoreFixture store;
    ExerciseFixture f({0.0}, *store.store);
    f.session.setPlayerName("Lotte");
    f.rules.chooseAdaptive();
    f.rules.startSeries();
    // Wrong at first (a new child who is only right climbs in growing steps, past the row of
    // eight), then right up to and with the row of eight circles to copy, then one wrong.
    f.clock.advanceMs(6000);
    f.answerWrong();
    f.rules.check();
    // Starts at 1 for the wrong row just played. The loop adds at most eight right rows and one
    // wrong row follows, so at most 1 + 8 + 1 = 10 rows are played, which still fits in one series
    // of ten.
    int played = 1;
    for (bool eight = false; !eight && played < 9; ++played) {
        // Noted before the check, while the row is still on the screen. The row of eight is then
        // answered like the others, and the loop stops after it.
        eight = f.s().family == "nadoen/AABB/8";
        f.clock.advanceMs(6000);
        f.answerRight();
        f.rules.check();
    }
    f.clock.advanceMs(6000);
    f.answerWrong();
    f.rules.check();
    const auto rows = rowsOf(*store.store);
    ASSERT_EQ(static_cast<int>(rows.size()), played + 1) << "every row kept";
    EXPECT_TRUE(f.adultNotes.empty());
    for (const ExerciseRow& row : rows) {
        const ExerciseRecord& e = row.exercise;
        EXPECT_EQ(e.task, taskFamily(e.family).task) << e.family;
        EXPECT_EQ(e.unit, taskFamily(e.family).unit) << e.family;
        // Compares addresses, not contents: the first and the last row were answered wrong on
        // purpose, and those between them right.
        EXPECT_EQ(e.right, &row != &rows.back() && &row != &rows.front()) << e.family;
    }
    EXPECT_EQ(rows.front().exercise.family, kTaskFamilies.front().name);
    // The row before the last must be the row of eight. If the loop reached its limit without
    // meeting that family, this check fails.
    EXPECT_EQ(rows[rows.size() - 2].exercise.family, "nadoen/AABB/8");
    EXPECT_EQ(rows[rows.size() - 2].exercise.rightCircles, 8);
    // The ladder keeps its ratings under the families' names.
    const auto kinds = store.store->difficulties();
    ASSERT_TRUE(kinds);
    // Looking a kind up as a family must give the same name back, so a rating kept under a bare
    // pattern such as "AABB" would fail here unless a family has exactly that name.
    for (const KindDifficulty& kind : *kinds)
        EXPECT_EQ(taskFamily(kind.kind).name, kind.kind);
}
