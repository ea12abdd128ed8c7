/*
 * Plays whole series through the exercise rules and checks the screen state they leave, while
 * fakes record the scores, boxes, sounds and animations. The usual path is startSeries(), then an
 * answer and check() for each exercise, until the series length is reached and the button for
 * another series appears. Choices made in the settings panel wait for the next series, which
 * closeSettings() or restart() begins. The last test leaves the screen aside and follows the
 * remembered settings from the store through the keeper and back.
 */
#include "ExerciseTestSupport.h"
#include "exercise/PreferencesKeeper.h"
#include "support/MemoryPreferences.h"

#include <gtest/gtest.h>

TEST(StartSeries, StartsASeriesFromTheSettings)
{
    ExerciseFixture f;
    f.rules.chooseColours(4);
    f.rules.chooseExercises(30);
    f.rules.startSeries();
    // Thirty spaces and the six letters of the word make a title of 36 characters, the length that
    // the scrolling test relies on.
    EXPECT_EQ(f.s().title, std::string(30, ' ') + "ZOMMEL");
    EXPECT_EQ(f.s().caption, "-");
    EXPECT_EQ(f.s().series.length, 30);
    // The level follows from the number of colours: four colours give level 3.
    EXPECT_EQ(f.s().series.level, 3);
    EXPECT_EQ(f.s().series.points, 0);
    EXPECT_EQ(f.s().series.count, 0);
    EXPECT_EQ(f.scores.seriesStarts, 1); // its points make a new entry in the top-10
    EXPECT_EQ(f.loadedSounds, (std::vector<std::string>{"goed.wav", "fout.wav"}));
    EXPECT_EQ(f.animations, std::vector<std::string>{"/opt/zommel/Beeld/beertje1.gif"});
    EXPECT_FALSE(f.s().again.visible);
    EXPECT_FALSE(f.s().check.visible);
    EXPECT_FALSE(f.s().countdownVisible);
    EXPECT_FALSE(f.s().countdownEnabled);
}

TEST(StartSeries, AfterNogEensCountersAreZeroAndSettingsStay)
{
    ExerciseFixture f;
    f.rules.startSeries();
    f.answerRight();
    f.rules.check();
    f.rules.choose(3); // leaves "Verbeter" showing
    // Both switches are changed in the middle of a series, so restart() has to carry them into the
    // new one while it sets the points and the count back to zero.
    f.rules.setSwitch(Switch::TimeLimit, true);
    f.rules.setSwitch(Switch::Sounds, false);
    f.rules.restart();
    EXPECT_EQ(f.scores.seriesStarts, 2);
    EXPECT_EQ(f.s().series.points, 0);
    EXPECT_EQ(f.s().series.count, 0);
    EXPECT_TRUE(f.s().settings.timeLimit);
    EXPECT_FALSE(f.s().settings.sounds);
    EXPECT_TRUE(f.s().stepBack.visible); // left as it was
    EXPECT_TRUE(f.s().countdownVisible); // the time limit is on for the new series
    EXPECT_FALSE(f.s().verdictVisible);
}

TEST(ScrollTitle, RotatesTheTitleThroughTheCaption)
{
    ExerciseFixture f;
    f.rules.startSeries();
    f.rules.scrollTitle();
    // One step moves the first character to the end: 30 leading spaces become 29, and the space
    // taken off follows the word.
    EXPECT_EQ(f.s().caption, std::string(29, ' ') + "ZOMMEL ");
    // The call above and these 35 make 36 steps, one for each character, so the caption is back at
    // the full title.
    for (int n = 1; n < 36; ++n)
        f.rules.scrollTitle();
    EXPECT_EQ(f.s().caption, std::string(30, ' ') + "ZOMMEL");
}

TEST(SettingsPanel, SluitenHidesThePanelAndStartsANewSeriesWithTheChoices)
{
    ExerciseFixture f;
    f.rules.startSeries();
    f.answerRight();
    f.rules.check();
    f.rules.openSettings();
    EXPECT_TRUE(f.s().settingsVisible);
    // These choices are made while a series with one point is running. The point must still be
    // there afterwards, because the new colours and length take effect in closeSettings().
    f.rules.chooseColours(4);
    f.rules.chooseExercises(30);
    // The panel may stay open while the child goes on.
    EXPECT_EQ(f.s().series.points, 1);
    f.rules.closeSettings();
    EXPECT_FALSE(f.s().settingsVisible);
    EXPECT_EQ(f.scores.seriesStarts, 2);
    EXPECT_EQ(f.s().series.points, 0);
    EXPECT_EQ(f.s().series.level, 3);
    // The button is checked before each answer, so it has to stay hidden through 30 exercises and
    // appear after the last. A series that had kept the standard length of 10 would fail at the
    // eleventh round.
    for (int n = 0; n < 30; ++n) {
        EXPECT_FALSE(f.s().again.visible);
        f.answerRight();
        f.rules.check();
    }
    EXPECT_TRUE(f.s().again.visible);
    EXPECT_EQ(f.s().series.count, 30);
}

TEST(Series, LastExerciseShowsBothBoxesInOrderAndNogEens)
{
    ExerciseFixture f;
    f.rules.startSeries();
    for (int n = 0; n < 10; ++n) {
        f.answerRight();
        f.rules.check();
    }
    const auto& shown = f.dialogs.shown;
    // Ten verdict boxes and one closing box. The assertion stops the test if there are fewer, so
    // that indexes 9 and 10 below exist: the last verdict first, then the end of the series.
    ASSERT_EQ(shown.size(), 11u);
    EXPECT_EQ(shown[9].title, "PRIMA !");
    EXPECT_EQ(shown[10].title, "EINDE VAN DE OEFENING !");
    EXPECT_EQ(shown[10].text,
              "Je hebt 10 oefeningen gemaakt.\r\n\r\nKlik op 'Nog eens' of sluit af.");
    EXPECT_TRUE(f.s().again.visible);
    EXPECT_TRUE(f.s().verdictVisible); // the last exercise stays with its verdict
    EXPECT_FALSE(f.s().arrowVisible);
    EXPECT_EQ(f.scores.offered.size(), 10u);
}

TEST(Series, ChoicesAfterTheSeriesEndedCannotCheckAgain)
{
    ExerciseFixture f;
    f.rules.startSeries();
    for (int n = 0; n < 10; ++n) {
        f.answerWrong();
        f.rules.check();
    }
    // Enough choices to fill a row. If the finished exercise still took them, the check button
    // would come up and the next check() would count an eleventh exercise.
    for (int n = 0; n < 8; ++n)
        f.rules.choose(4);
    f.rules.check();
    EXPECT_FALSE(f.s().check.visible);
    EXPECT_EQ(f.s().series.count, 10);
    // Wrong answers are offered to the scores too: ten wrong checks make ten offers, and the check
    // after the end adds none.
    EXPECT_EQ(f.scores.offered.size(), 10u);
}

TEST(Series, TheScoreSequenceRunsWithTheNextExerciseAlreadyLaidOut)
{
    ExerciseFixture f;
    f.rules.setSwitch(Switch::TimeLimit, true);
    f.rules.startSeries();
    f.answerRight();
    MainScreenState whenOffered;
    // Takes a copy of the state at the moment of the offer. Looking after check() returns would
    // not show whether the next exercise was laid out before the offer or after it.
    f.scores.onOffer = [&] { whenOffered = f.s(); };
    f.rules.check();
    EXPECT_EQ(f.scores.offered, (std::vector<std::pair<int, int>>{{2, 1}}));
    EXPECT_TRUE(whenOffered.exercise.open);
    EXPECT_TRUE(whenOffered.countdownEnabled);
    // The cursor is at the first circle to fill, so the new row has no answers in it yet.
    EXPECT_EQ(whenOffered.exercise.cursor, whenOffered.exercise.answerStart);
}

TEST(RememberedSwitches, StartTheFirstSeriesAndAreSavedOnlyWhenOneOfThemChanges)
{
    MemoryPreferences store;
    // The panel values and the lock are set by hand here, so what the keeper hands out can be told
    // apart from plain defaults.
    store.kept = Preferences{
        .panel = {.colours = 4, .sounds = false, .speech = false, .shapes = true}, .locked = true};
    PreferencesKeeper keeper(store);
    Settings settings = keeper.settings();
    EXPECT_FALSE(settings.speech);
    EXPECT_TRUE(settings.shapes);
    EXPECT_FALSE(settings.sounds);
    EXPECT_EQ(settings.colours, 4);
    EXPECT_FALSE(settings.adaptive);

    // The series length and the time limit are not remembered.
    settings.seriesLength = 30;
    settings.timeLimit = true;
    // Just the length and the time limit differ from what was loaded, so the keeper must see
    // nothing worth saving and the counter stays at 0.
    keeper.keep(settings);
    EXPECT_EQ(store.saves, 0);

    settings.adaptive = true;
    keeper.keep(settings);
    EXPECT_EQ(store.saves, 1);
    // The four colours stay next to the adaptive choice, and the lock survives a save that was
    // caused by a panel setting.
    EXPECT_EQ(store.kept, (Preferences{.panel = {.colours = 4,
                                                 .adaptive = true,
                                                 .sounds = false,
                                                 .speech = false,
                                                 .shapes = true},
                                       .locked = true}))
        << "the lock stays";

    // Changing the lock saves at once, without a call to keep(), and leaves the panel values as
    // they were. The expected value below leaves the lock out, which means its default.
    keeper.setLocked(false);
    EXPECT_EQ(store.saves, 2);
    EXPECT_EQ(store.kept, (Preferences{.panel = {.colours = 4,
                                                 .adaptive = true,
                                                 .sounds = false,
                                                 .speech = false,
                                                 .shapes = true}}));
}
