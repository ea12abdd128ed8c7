// The tasks of "vanzelf" as the main screen's rules play them: entry into the working row, its
// correction, its check, and what is said.
#include "ExerciseTestSupport.h"
#include "exercise/RightWorkingRow.h"
#include "exercise/TaskCheck.h"
#include "exercise/TaskFamilies.h"

#include <gtest/gtest.h>

#include <span>

namespace {

// Plays "vanzelf" right, at a child's pace, until a row of this task is laid out.
bool climbTo(ExerciseFixture& f, Task task)
{
    f.rules.chooseAdaptive();
    f.rules.chooseExercises(30);
    f.rules.startSeries();
    for (int row = 0; row < 40 && f.s().exercise.task != task; ++row) {
        if (f.s().again.visible)
            f.rules.restart();
        f.clock.advanceMs(6000);
        f.answerRight();
        f.rules.check();
    }
    return f.s().exercise.task == task;
}

// The choice circle that offers this colour.
int choiceOf(ColourIndex colour)
{
    for (int k = 0; k < kColourCount; ++k)
        if (ChoiceIndices[static_cast<std::size_t>(k)] == colour)
            return k;
    return -1;
}

} // namespace

TEST(TasksInPlay, AChoiceTheRowDoesNotOfferChangesNothing)
{
    ExerciseFixture f;
    ASSERT_TRUE(climbTo(f, Task::Abstract));
    const Exercise before = f.s().exercise;
    const int refreshes = f.refreshes;
    // The top row's own colour is not offered.
    f.rules.choose(choiceOf(before.pattern[0]));
    EXPECT_EQ(f.s().exercise.working, before.working);
    EXPECT_EQ(f.s().exercise.workingCursor, 0);
    EXPECT_FALSE(f.s().stepBack.visible);
    EXPECT_EQ(f.refreshes, refreshes);
    // An offered one is taken.
    int offered = 0;
    while (!offersChoice(before, offered))
        ++offered;
    f.rules.choose(offered);
    EXPECT_EQ(f.s().exercise.working[0], ChoiceIndices[static_cast<std::size_t>(offered)]);
    EXPECT_TRUE(f.s().stepBack.visible);
    EXPECT_EQ(f.s().exercise.filled, before.filled) << "the top row stays as it is";
}

TEST(TasksInPlay, ThePieceIsCheckedWhereTheChildEndsItAndVerbeterTakesColoursBack)
{
    ExerciseFixture f;
    ASSERT_TRUE(climbTo(f, Task::Unit));
    const Exercise& e = f.s().exercise;
    const auto top = std::span(e.pattern).first(static_cast<std::size_t>(e.shownCircles));
    const int piece = smallestRepeat(top);
    // The piece and one circle more: "Juist ?" shows from the second circle on.
    for (int i = 0; i <= piece; ++i) {
        f.chooseColour(e.pattern[static_cast<std::size_t>(i)]);
        EXPECT_EQ(f.s().check.visible, i >= 1) << i;
    }
    f.rules.stepBack(); // the circle too many goes
    EXPECT_FALSE(e.working[static_cast<std::size_t>(piece)].has_value());
    EXPECT_TRUE(f.s().check.visible);
    EXPECT_TRUE(f.s().stepBack.visible) << "more colours are left to take back";
    f.rules.check();
    EXPECT_EQ(f.s().verdict, Verdict::Right);
    EXPECT_EQ(f.dialogs.titles().back(), "PRIMA !");
}

TEST(TasksInPlay, AWrongAbstractRowIsJudgedWrongAndEarnsNothing)
{
    ExerciseFixture f;
    ASSERT_TRUE(climbTo(f, Task::Abstract));
    const int points = f.s().series.points;
    f.answerWrong(); // one new colour everywhere
    ASSERT_TRUE(f.s().check.visible);
    f.rules.check();
    EXPECT_EQ(f.s().series.points, points);
    EXPECT_EQ(f.dialogs.titles().back(), "OEPS ! FOUT !");
}
