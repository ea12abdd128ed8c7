/*
 * Plays rows through ExerciseFixture and checks what filling, correcting and checking them do to
 * the screen state, the score, the sounds and the dialogs. A test lays out a row with
 * startSeries(), then fills it with choose() or the fixture's answer helpers. check() scores the
 * row, opens the verdict box and lays out the next exercise before it returns, so a test that
 * needs the checked row copies the state from the dialogs' whileOpen hook. With the default
 * settings the circles to answer are 8 to 13.
 */
#include "ExerciseTestSupport.h"

#include <gtest/gtest.h>

TEST(Choice, FillsTheCircleAtTheArrowAndMovesTheArrowOn)
{
    ExerciseFixture f;
    f.rules.startSeries();
    // The arrow of a new row starts under circle 8, so the first choice lands there. The argument
    // is the position of the choice, the same index that ChoiceColours takes.
    f.rules.choose(2);
    EXPECT_EQ(f.s().circleFill(8), ChoiceColours[2]);
    EXPECT_EQ(f.s().exercise.cursor, 9);
    EXPECT_TRUE(f.s().stepBack.visible);
    EXPECT_FALSE(f.s().check.visible);
}

TEST(Choice, CheckButtonShowsWhenTheArrowReachesCircleThirteen)
{
    ExerciseFixture f;
    f.rules.startSeries();
    // The fourth choice leaves the arrow under circle 12 and the fifth takes it to 13. The button
    // then shows although 13 itself is still grey.
    for (int n = 1; n <= 4; ++n)
        f.rules.choose(1);
    EXPECT_FALSE(f.s().check.visible);
    f.rules.choose(1); // fifth choice
    EXPECT_EQ(f.s().exercise.cursor, 13);
    EXPECT_TRUE(f.s().check.visible);
    EXPECT_EQ(f.s().circleFill(13), Grey);
}

TEST(Choice, WithThreeColoursTheFourthChoiceBringsTheCheckButton)
{
    ExerciseFixture f;
    f.rules.chooseColours(3);
    f.rules.startSeries();
    // With the default settings four choices do not yet show the button, so this pins down that
    // the number of colours decides how many are needed.
    for (int n = 1; n <= 4; ++n)
        f.rules.choose(1);
    EXPECT_TRUE(f.s().check.visible);
}

TEST(Choice, SeventhChoiceOnlyChangesCircleThirteen)
{
    ExerciseFixture f;
    f.rules.startSeries();
    // Six choices fill circles 8 to 13. The sixth has no circle to move on to, so the arrow stays
    // at 13 and the next choice overwrites that circle.
    for (int n = 1; n <= 6; ++n)
        f.rules.choose(1);
    f.rules.choose(8);
    EXPECT_EQ(f.s().circleFill(12), ChoiceColours[1]);
    EXPECT_EQ(f.s().circleFill(13), ChoiceColours[8]);
    EXPECT_EQ(f.s().exercise.cursor, 13);
    EXPECT_TRUE(f.s().check.visible);
}

TEST(Correction, UnderFilledThirteenStepsBackToTwelveAndHidesTheCheckButton)
{
    ExerciseFixture f;
    f.rules.startSeries();
    for (int n = 1; n <= 6; ++n)
        f.rules.choose(1);
    // Stepping back from a filled 13 goes to 12 and does not cost 13 its colour. One new choice
    // for 12 therefore completes the row again and brings the check button back.
    f.rules.stepBack();
    EXPECT_EQ(f.s().exercise.cursor, 12);
    EXPECT_FALSE(f.s().check.visible);
    EXPECT_FALSE(f.s().stepBack.visible);
    f.rules.choose(5);
    EXPECT_EQ(f.s().circleFill(12), ChoiceColours[5]);
    EXPECT_EQ(f.s().circleFill(13), ChoiceColours[1]);
    EXPECT_EQ(f.s().exercise.cursor, 13);
    EXPECT_TRUE(f.s().check.visible);
}

TEST(Correction, UnderCircleEightKeepsTheArrowThere)
{
    ExerciseFixture f;
    f.rules.startSeries();
    // No choice has been made yet, so circle 8 is the first open one and there is nothing to go
    // back to.
    f.rules.stepBack();
    EXPECT_EQ(f.s().exercise.cursor, 8);
    EXPECT_TRUE(f.s().arrowVisible);
}

// A correction left shown from the series before (settings changed after one choice) never
// moves the arrow into the given pattern of the new exercise, at any level.
TEST(Correction, AfterARestartNeverReachesIntoThePattern)
{
    for (int colours : {2, 3, 4}) {
        ExerciseFixture f;
        f.rules.startSeries();
        f.rules.choose(1);
        f.rules.openSettings();
        f.rules.chooseColours(colours);
        f.rules.closeSettings();
        // Read after the restart, because where the answer starts depends on the number of colours
        // just chosen.
        const int start = f.s().exercise.answerStart;
        const Rgb lastOfPattern = f.s().circleFill(start - 1);
        // Called twice, so that a guard which stops only the first step would still be caught.
        f.rules.stepBack();
        f.rules.stepBack();
        EXPECT_EQ(f.s().exercise.cursor, start) << colours << " colours";
        f.rules.choose(7);
        EXPECT_EQ(f.s().circleFill(start - 1), lastOfPattern) << colours << " colours";
        EXPECT_EQ(f.s().circleFill(start), ChoiceColours[7]) << colours << " colours";
    }
}

TEST(Check, RightAnswerEarnsOnePointShowsTheSolutionAndSaysPrima)
{
    ExerciseFixture f;
    f.rules.startSeries();
    f.answerRight();
    f.rules.check();
    EXPECT_EQ(f.s().series.points, 1);
    EXPECT_EQ(f.s().series.count, 1);
    // The fixture's loader puts "clip:" in front of the file name, so this shows which sound file
    // was asked for.
    EXPECT_EQ(f.sound.played, std::vector<SoundClip>{"clip:goed.wav"});
    // Ends the test here if no box was shown, since the lines below index the first one.
    ASSERT_EQ(f.dialogs.shown.size(), 1u);
    EXPECT_EQ(f.dialogs.shown[0].title, "PRIMA !");
    EXPECT_EQ(f.dialogs.shown[0].icon, DialogIcon::Information);
    EXPECT_EQ(f.dialogs.shown[0].text,
              "Je hebt ALLE KLEUREN JUIST ingevuld.\r\n\r\nKijk het maar even "
              "na.\r\n\r\nProbeer de volgende oefening eens.");
    // The score is offered after this single exercise, not just at the end of a series. The outer
    // parentheses keep the commas in the type and the braces from splitting the macro's arguments.
    EXPECT_EQ(f.scores.offered, (std::vector<std::pair<int, int>>{{1, 1}}));
}

TEST(Check, WrongAnswerEarnsNothingAndSaysOeps)
{
    ExerciseFixture f;
    f.rules.startSeries();
    f.answerWrong();
    f.rules.check();
    EXPECT_EQ(f.s().series.points, 0);
    EXPECT_EQ(f.sound.played, std::vector<SoundClip>{"clip:fout.wav"});
    ASSERT_EQ(f.dialogs.shown.size(), 1u);
    EXPECT_EQ(f.dialogs.shown[0].title, "OEPS ! FOUT !");
    EXPECT_EQ(f.dialogs.shown[0].icon, DialogIcon::Exclamation);
    EXPECT_EQ(f.dialogs.shown[0].text,
              "Je hebt de KLEUREN NIET JUIST ingevuld.\r\n\r\nKijk het maar "
              "even na.\r\n\r\nProbeer de volgende oefening eens.");
}

TEST(Check, ShowsTheCheckedStateWhileTheVerdictBoxIsOpen)
{
    ExerciseFixture f;
    f.rules.startSeries();
    f.answerRight();
    // Holds a copy taken while the box is open. Reading f.s() after check() would show the next
    // exercise, with the verdict gone and the arrow back.
    MainScreenState whileOpen;
    f.dialogs.whileOpen = [&](const ScriptedDialogs::Shown&) { whileOpen = f.s(); };
    f.rules.check();
    EXPECT_TRUE(whileOpen.verdictVisible);
    EXPECT_EQ(whileOpen.verdict, Verdict::Right);
    EXPECT_TRUE(whileOpen.solutionShown);
    EXPECT_FALSE(whileOpen.arrowVisible);
    EXPECT_FALSE(whileOpen.check.visible);
    EXPECT_FALSE(whileOpen.stepBack.visible);
    EXPECT_TRUE(whileOpen.solutionShown);
    EXPECT_EQ(whileOpen.exercise.rightCircles(), 6);
    // After the box the next exercise is laid out.
    EXPECT_FALSE(f.s().verdictVisible);
    EXPECT_TRUE(f.s().arrowVisible);
}

TEST(Check, AsSoonAsTheButtonShowsWithThirteenBlankIsWrong)
{
    ExerciseFixture f;
    f.rules.startSeries();
    // The pattern holds the right colours of the open circles too, so this answers 8 to 12
    // correctly and leaves 13 grey. That is enough for the button, but five right circles out of
    // six earn no point.
    for (int i = 8; i <= 12; ++i)
        f.chooseColour(f.s().exercise.pattern[static_cast<std::size_t>(i)]);
    ASSERT_TRUE(f.s().check.visible);
    MainScreenState whileOpen;
    f.dialogs.whileOpen = [&](const ScriptedDialogs::Shown&) { whileOpen = f.s(); };
    f.rules.check();
    EXPECT_EQ(whileOpen.exercise.rightCircles(), 5);
    EXPECT_EQ(f.s().series.points, 0);
}

TEST(Check, WithThreeColoursFiveRightChoicesAreARightAnswer)
{
    ExerciseFixture f;
    f.rules.chooseColours(3);
    f.rules.startSeries();
    f.answerRight();
    f.rules.check();
    EXPECT_EQ(f.s().series.points, 1);
    EXPECT_EQ(f.dialogs.shown[0].title, "PRIMA !");
}

TEST(Check, TimeLimitDoublesTheRightAnswerOnly)
{
    struct Case {
        bool timeLimit;
        bool right;
        int points;
    };
    for (const Case c :
         {Case{false, true, 1}, Case{true, true, 2}, Case{false, false, 0}, Case{true, false, 0}}) {
        ExerciseFixture f;
        // Set before startSeries(), because an exercise already laid out keeps the countdown it
        // started with, or goes on without one.
        f.rules.setSwitch(Switch::TimeLimit, c.timeLimit);
        f.rules.startSeries();
        if (c.right)
            f.answerRight();
        else
            f.answerWrong();
        f.rules.check();
        EXPECT_EQ(f.s().series.points, c.points) << c.timeLimit << c.right;
    }
}

TEST(Check, WithSoundsOffNoClipPlays)
{
    ExerciseFixture f;
    f.rules.setSwitch(Switch::Sounds, false);
    f.rules.startSeries();
    f.answerRight();
    f.rules.check();
    EXPECT_TRUE(f.sound.played.empty());
    EXPECT_EQ(f.s().series.points, 1);
}

TEST(Check, ASecondCheckOfTheSameExerciseDoesNothing)
{
    ExerciseFixture f;
    f.rules.startSeries();
    f.answerRight();
    // The child clicks "Juist ?" again while the verdict box is opening.
    f.dialogs.whileOpen = [&](const ScriptedDialogs::Shown& box) {
        // The hook runs for each box, so the title limits the second check to the verdict. It
        // calls check() from inside the first call, before the next exercise is laid out, when
        // this one has already been scored.
        if (box.title == "PRIMA !")
            f.rules.check();
    };
    f.rules.check();
    EXPECT_EQ(f.s().series.count, 1);
    EXPECT_EQ(f.s().series.points, 1);
    EXPECT_EQ(f.dialogs.shown.size(), 1u);
}
