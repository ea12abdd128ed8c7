// What the exercise rules keep of the play, in a real progress file.
#include "ProgressFixture.h"
#include "exercise/ExerciseTestSupport.h"
#include "exercise/PatternKinds.h"

#include <gtest/gtest.h>

namespace {
std::vector<ExerciseRow> rowsOf(ProgressStore& store)
{
    std::vector<ExerciseRow> rows;
    store.forEachExercise("", [&](const ExerciseRow& r) { rows.push_back(r); });
    return rows;
}

int progressBoxes(const ScriptedDialogs& dialogs)
{
    int n = 0;
    for (const auto& box : dialogs.shown)
        n += box.text.find("voortgang") != std::string::npos;
    return n;
}
} // namespace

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

    f.clock.advanceMs(7000);
    f.answerWrong();
    f.rules.correct();
    f.rules.correct(); // hidden after the first: a second press counts nothing
    f.answerWrong();
    f.rules.check();

    // A new series with the time limit: the old one ends broken off.
    f.rules.chooseColours(3);
    f.rules.setSwitch(Switch::TimeLimit, true);
    f.rules.closeSettings();
    f.clock.advanceMs(1000);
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
        EXPECT_EQ(rows[i].number, expected[i].number);
        EXPECT_EQ(rows[i].unit, expected[i].unit);
        EXPECT_EQ(rows[i].colours, expected[i].colours);
        EXPECT_EQ(rows[i].right, expected[i].right);
        EXPECT_EQ(rows[i].corrections, expected[i].corrections);
        EXPECT_EQ(rows[i].durationMs, expected[i].durationMs);
        EXPECT_EQ(rows[i].timedOut, expected[i].timedOut);
        EXPECT_EQ(rows[i].points, expected[i].points);
        EXPECT_EQ(rows[i].day, "2026-12-16");
    }
    EXPECT_EQ(rows[0].rightCircles, 6);
    EXPECT_LT(rows[1].rightCircles, 6);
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
    for (int i = 0; i < 10; ++i) {
        f.clock.advanceMs(3000);
        f.answerRight();
        f.rules.check();
    }
    f.rules.restart();
    f.clock.advanceMs(3000);
    f.answerRight();
    f.rules.check();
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

TEST(ProgressRecording, AStoreThatCannotWriteCostsOneMessageAndTheScoresAreStillOffered)
{
    TempFolder folder;
    writeBytes(folder.file("zommel.sqlite"), std::string(4096, 'x'));
    SqlProgressStore damaged(sqliteEngine(folder.file("zommel.sqlite")));
    ExerciseFixture f({0.0}, damaged);
    f.rules.startSeries();
    for (int i = 0; i < 3; ++i) {
        f.answerRight();
        f.rules.check();
    }
    EXPECT_EQ(progressBoxes(f.dialogs), 1);
    EXPECT_EQ(f.scores.offered.size(), 3u);
    EXPECT_EQ(f.s().series.points, 3);
}

TEST(ProgressRecording, InVanzelfEachRowKeepsItsKindAndTheLaddersRatingsAfterIt)
{
    StoreFixture store;
    ExerciseFixture f({0.0}, *store.store);
    f.rules.chooseAdaptive();
    f.rules.startSeries();
    std::vector<std::string> units;
    for (int row = 0; row < 4; ++row) {
        units.emplace_back(f.s().unit);
        f.clock.advanceMs(3000);
        f.answerRight();
        f.rules.check();
    }
    const auto rows = rowsOf(*store.store);
    ASSERT_EQ(rows.size(), 4u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].unit, units[i]) << i;
        EXPECT_EQ(rows[i].colours, coloursInUnit(units[i])) << i;
    }
    EXPECT_NE(units.front(), units.back()) << "a child always right climbs";
    const auto ability = store.store->ability("vriendje");
    ASSERT_TRUE(ability);
    EXPECT_EQ(ability->count, 4);
    EXPECT_EQ(*ability, f.rules.ladder().child());
    const auto history = store.store->abilityHistory("vriendje");
    ASSERT_TRUE(history);
    EXPECT_EQ(history->size(), 4u);
    const auto kinds = store.store->difficulties();
    ASSERT_TRUE(kinds);
    EXPECT_FALSE(kinds->empty());
}

TEST(ProgressRecording, InVanzelfTheStoreKeepsBothRatingsAndATimedOutRowTellsTheLadderNothing)
{
    StoreFixture store;
    ExerciseFixture f({0.0}, *store.store);
    f.rules.chooseAdaptive();
    f.rules.setSwitch(Switch::TimeLimit, true);
    f.rules.startSeries();
    // The name is given after the first row is laid out; the answer is the named child's.
    f.session.setPlayerName("Lotte");
    const double start = f.rules.ladder().child().value;
    f.answerRight();
    f.clock.advanceMs(3000);
    f.rules.check();
    const Rating afterRight = *store.store->ability("Lotte");
    EXPECT_EQ(afterRight.count, 1);
    EXPECT_EQ(afterRight.wrong, 0);
    EXPECT_GT(afterRight.value, start);
    EXPECT_EQ(store.store->ability("vriendje")->count, 0);
    EXPECT_EQ(store.store->abilityHistory("Lotte")->size(), 1u);
    const auto kinds = *store.store->difficulties();
    ASSERT_EQ(kinds.size(), 1u);
    EXPECT_EQ(kinds[0].kind, kPatternKinds.front());
    EXPECT_EQ(kinds[0].rating, ladder::startingKinds(kPatternKinds.size())[0])
        << "a new child teaches no kind";
    EXPECT_DOUBLE_EQ(scalar(store.file, "SELECT ability_before FROM exercise").toDouble(), start);

    // Every circle right, but the time runs out before "Juist ?".
    f.answerRight();
    for (int tick = 0; tick < MainScreenState::kCountdownTicks; ++tick)
        f.rules.countdownTick();
    // A row the time ran out on tells the ladder nothing: the child may have looked away.
    const Rating afterTimeOut = *store.store->ability("Lotte");
    EXPECT_EQ(afterTimeOut, afterRight);
    EXPECT_EQ(f.s().series.points, 4) << "the points are the row's, as before";
}

TEST(ProgressRecording, TheLadderGoesOnWhereTheChildWasAfterARestart)
{
    StoreFixture store;
    std::vector<std::string> kindsBefore;
    Rating kept;
    {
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
    f.rules.startSeries();
    EXPECT_DOUBLE_EQ(f.rules.ladder().target(), 0.9);

    // Another child on the same computer keeps its own.
    f.session.setPlayerName("Sem");
    f.clock.advanceMs(5000);
    f.answerRight();
    f.rules.check();
    EXPECT_DOUBLE_EQ(f.rules.ladder().target(), 0.75);
}
