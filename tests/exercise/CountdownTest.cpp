/*
 * Drives the time limit by calling countdownTick() by hand, one call for each second, so no test
 * waits for real time. With the limit on, each exercise starts its own countdown; ticks move the
 * bar, and the fifteenth checks the row as it stands, with the same scoring and verdict box as a
 * check by hand. Ticks have no effect while something covers the row or after the series has
 * ended. Some tests call back into the rules from an open dialog, to show that one exercise is not
 * checked twice.
 */
#include "ExerciseTestSupport.h"

#include <gtest/gtest.h>

namespace {
// One tick a second: "15 seconden" is fifteen ticks.
constexpr int kSeconds = 15;

// Sends the ticks unconditionally; it is the rules that must ignore those that come while no
// countdown is running.
void tick(ExerciseFixture& f, int times)
{
    for (int n = 0; n < times; ++n)
        f.rules.countdownTick();
}
} // namespace

TEST(Countdown, StartsWithEveryExerciseWhenTheTimeLimitIsOn)
{
    ExerciseFixture f;
    f.rules.setSwitch(Switch::TimeLimit, true);
    f.rules.startSeries();
    EXPECT_TRUE(f.s().countdownEnabled);
    EXPECT_TRUE(f.s().countdownVisible);
    EXPECT_EQ(f.s().countdownValue, 0);
    // The tick counter begins at 1 while the bar begins at 0, so the two are not interchangeable.
    EXPECT_EQ(f.s().countdownTicks, 1);
}

TEST(Countdown, BarFillsAStepEachSecondAndTheFifteenthChecksBlankCirclesAsWrong)
{
    ExerciseFixture f;
    f.rules.setSwitch(Switch::TimeLimit, true);
    f.rules.startSeries();
    // Fourteen ticks bring the bar to 14 with nothing checked, so the single tick sent later is
    // the one that ends the time.
    tick(f, kSeconds - 1);
    EXPECT_EQ(f.s().countdownValue, kSeconds - 1);
    EXPECT_EQ(f.s().series.count, 0);
    EXPECT_TRUE(f.dialogs.shown.empty());
    MainScreenState whileOpen;
    f.dialogs.whileOpen = [&](const ScriptedDialogs::Shown&) { whileOpen = f.s(); };
    tick(f, 1);
    ASSERT_EQ(f.dialogs.shown.size(), 1u);
    EXPECT_EQ(f.dialogs.shown[0].title, "OEPS ! FOUT !");
    // A time-out has emptied the bar by the time its verdict box is open, whereas a check by hand
    // leaves the bar where it stood.
    EXPECT_EQ(whileOpen.countdownValue, 0);
    EXPECT_FALSE(whileOpen.countdownEnabled);
    EXPECT_EQ(f.s().series.points, 0);
    EXPECT_EQ(f.s().series.count, 1);
    // The next exercise counts down afresh.
    EXPECT_TRUE(f.s().countdownEnabled);
    EXPECT_EQ(f.s().countdownTicks, 1);
}

TEST(Countdown, TimeOutOnARightAnswerEarnsTwoPoints)
{
    ExerciseFixture f;
    f.rules.setSwitch(Switch::TimeLimit, true);
    f.rules.startSeries();
    f.answerRight();
    // Filling the row uses no ticks, so the time-out finds a full, right row: one point, doubled
    // by the limit.
    tick(f, kSeconds);
    EXPECT_EQ(f.s().series.points, 2);
}

TEST(Countdown, CheckAfterFourSecondsLeavesTheBarAtFour)
{
    ExerciseFixture f;
    f.rules.setSwitch(Switch::TimeLimit, true);
    f.rules.startSeries();
    tick(f, 4);
    f.answerRight();
    MainScreenState whileOpen;
    f.dialogs.whileOpen = [&](const ScriptedDialogs::Shown&) { whileOpen = f.s(); };
    f.rules.check();
    EXPECT_EQ(whileOpen.countdownValue, 4);
    EXPECT_FALSE(whileOpen.countdownEnabled);
    EXPECT_EQ(f.s().countdownValue, 0); // the next exercise empties it
}

TEST(Countdown, ASeriesOfTenRightAnswersEndsOnTwentyAndTenWithNoCountdownAfter)
{
    // Both ways of ending an exercise must add up alike: ten right answers at two points each make
    // 20.
    for (const bool byTimeOut : {false, true}) {
        ExerciseFixture f;
        f.rules.setSwitch(Switch::TimeLimit, true);
        f.rules.startSeries();
        for (int n = 0; n < 10; ++n) {
            f.answerRight();
            if (byTimeOut)
                tick(f, kSeconds);
            else
                f.rules.check();
        }
        EXPECT_EQ(f.s().series.points, 20);
        EXPECT_EQ(f.s().series.count, 10);
        EXPECT_FALSE(f.s().countdownEnabled);
        // Thirty ticks are enough for two whole countdowns, so one left running would have checked
        // again.
        tick(f, 30); // stray ticks change nothing
        EXPECT_EQ(f.s().series.count, 10);
        // Ten verdict boxes and one more box at the end of the series.
        EXPECT_EQ(f.dialogs.shown.size(), 11u);
    }
}

TEST(Countdown, TimeOutBehindAnotherOpenBoxRunsTheCheckOnce)
{
    ExerciseFixture f;
    f.rules.setSwitch(Switch::TimeLimit, true);
    f.rules.startSeries();
    tick(f, kSeconds - 1);
    // The close question is open when the last tick comes; while the verdict box of the
    // time-out is open, further ticks may not check again.
    f.dialogs.whileOpen = [&](const ScriptedDialogs::Shown& box) {
        // The hook nests: the tick sent from the question runs the check, whose verdict box calls
        // the hook again. The twelve ticks sent then are fewer than the fifteen of a fresh
        // countdown, so a second check could come only from the one that ran out.
        if (box.kind == ScriptedDialogs::Shown::Kind::YesNo)
            tick(f, 1);
        if (box.title == "OEPS ! FOUT !")
            tick(f, 12);
    };
    f.dialogs.askYesNo("Wil je de 10 hoogste scores zien ?", "EINDE.", DialogIcon::Information);
    EXPECT_EQ(f.dialogs.titles(), (std::vector<std::string>{"EINDE.", "OEPS ! FOUT !"}));
    EXPECT_EQ(f.s().series.count, 1);
}

TEST(Countdown, UntickingTheTimeLimitLeavesARunningCountdownAlone)
{
    ExerciseFixture f;
    f.rules.setSwitch(Switch::TimeLimit, true);
    f.rules.startSeries();
    f.rules.setSwitch(Switch::TimeLimit, false);
    // The row is blank, so this time-out scores 0 and the single point below comes wholly from the
    // second exercise. With the bonus it would be 2.
    tick(f, kSeconds);
    EXPECT_EQ(f.s().series.count, 1);
    EXPECT_FALSE(f.s().countdownEnabled); // the next exercise has no countdown
    f.answerRight();
    f.rules.check();
    EXPECT_EQ(f.s().series.points, 1); // and no bonus
}

TEST(Countdown, WhileAnythingHidesTheRowItStandsStillAndGoesOnWhereItWas)
{
    for (const RowCover cover : {RowCover::NameBox, RowCover::About, RowCover::Help,
                                 RowCover::ParentGate, RowCover::ParentView}) {
        SCOPED_TRACE(static_cast<int>(cover));
        ExerciseFixture f;
        f.rules.setSwitch(Switch::TimeLimit, true);
        f.rules.startSeries();
        f.answerRight();
        // One tick short of the end, so a single tick counted behind the cover would check the
        // row.
        tick(f, kSeconds - 1);
        f.rules.setCovered(cover, true);
        EXPECT_TRUE(f.s().rowHidden);
        tick(f, 3 * kSeconds);
        EXPECT_EQ(f.s().countdownValue, kSeconds - 1);
        EXPECT_EQ(f.s().series.count, 0);
        EXPECT_TRUE(f.dialogs.shown.empty());
        // Two things over the row: it stays hidden until both have gone.
        f.rules.setCovered(RowCover::Help, true);
        f.rules.setCovered(cover, false);
        // When the cover is Help itself, it has been set twice and one call still uncovers the
        // row: covers are held by kind, not counted.
        EXPECT_EQ(f.s().rowHidden, cover != RowCover::Help);
        f.rules.setCovered(RowCover::Help, false);
        EXPECT_FALSE(f.s().rowHidden);
        EXPECT_TRUE(f.s().countdownEnabled);
        tick(f, 1);
        EXPECT_EQ(f.dialogs.titles(), std::vector<std::string>{"PRIMA !"});
        EXPECT_EQ(f.s().series.points, 2);
    }
}

TEST(Countdown, AFirstRowOfVanzelfLaidOutAgainForTheNamedChildCountsDownAfresh)
{
    ExerciseFixture f;
    f.rules.chooseAdaptive();
    f.rules.setSwitch(Switch::TimeLimit, true);
    // The row is laid out behind the name box, before the child is known, which is the case
    // childNamed() has to put right afterwards.
    f.rules.setCovered(RowCover::NameBox, true);
    f.rules.startSeries();
    // Taken after startSeries(), so starts + 1 further down means exactly one more countdown.
    const int starts = f.s().countdownStarts;
    const int picture = f.s().pictureNumber;
    f.session.setPlayerName("Lotte");
    f.rules.childNamed();
    f.rules.setCovered(RowCover::NameBox, false);
    EXPECT_EQ(f.rules.ladder().childName(), "Lotte");
    EXPECT_EQ(f.s().countdownStarts, starts + 1);
    EXPECT_EQ(f.s().countdownTicks, 1);
    EXPECT_EQ(f.s().pictureNumber, picture) << "the same row, only its pattern chosen again";
    // A second call, or one once the row is touched, lays out nothing again.
    f.rules.childNamed();
    // From this choice on the row is in use. Laying it out again for another name would lose the
    // child's answer and give the countdown a new start.
    f.rules.choose(0);
    f.session.setPlayerName("Daan");
    f.rules.childNamed();
    EXPECT_EQ(f.s().countdownStarts, starts + 1);
    // The choice stands, in the working row where the row has one.
    const Exercise& e = f.s().exercise;
    // The choice lands in the first working place if the row has any, otherwise in the first open
    // circle. Either way the stored value is the colour index from ChoiceIndices, not the position
    // passed to choose().
    EXPECT_EQ(e.workingLength > 0 ? e.working[0]
                                  : e.filled[static_cast<std::size_t>(e.answerStart)],
              ChoiceIndices[0]);
}
