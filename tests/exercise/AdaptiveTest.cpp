#include "ExerciseTestSupport.h"

#include "exercise/PatternKinds.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Plays a whole "vanzelf" series, every row right or every row wrong, a few seconds a row.
std::vector<std::string_view> playAdaptiveSeries(ExerciseFixture& f, bool right)
{
    f.rules.chooseAdaptive();
    f.rules.chooseExercises(30);
    f.rules.startSeries();
    std::vector<std::string_view> units;
    for (int e = 0; e < 30; ++e) {
        units.push_back(f.s().unit);
        EXPECT_EQ(f.s().exercise.pattern, layOutExercise(f.s().unit, f.s().shuffled).pattern);
        f.clock.advanceMs(4000);
        if (right)
            f.answerRight();
        else
            f.answerWrong();
        f.rules.check();
    }
    return units;
}

} // namespace

TEST(Vanzelf, ARightPlayerClimbsToTheHardestKindsAndAWrongOneStaysAtTheEasiest)
{
    ExerciseFixture climber;
    const auto climbed = playAdaptiveSeries(climber, true);
    EXPECT_EQ(climbed.front(), kPatternKinds.front()) << "a new child starts at the easiest";
    const std::set<std::string_view> lastFive(climbed.end() - 5, climbed.end());
    for (const std::string_view unit : lastFive)
        // Among the hardest, taking turns.
        EXPECT_GE(patternKindIndex(unit), static_cast<int>(kPatternKinds.size()) - 4) << unit;
    EXPECT_GT(climber.s().ladderHeight, 0.8);
    // The score table keeps the colours of the row checked last.
    EXPECT_EQ(climber.scores.offered.back().second, coloursInUnit(climbed.back()) - 1);

    ExerciseFixture stayer;
    for (const std::string_view unit : playAdaptiveSeries(stayer, false))
        EXPECT_LE(patternKindIndex(unit), 1) << unit;
    EXPECT_EQ(stayer.s().ladderHeight, 0.0);
}

TEST(Vanzelf, NeverGivesOneKindThreeTimesRunning)
{
    ExerciseFixture f;
    const auto units = playAdaptiveSeries(f, false);
    for (std::size_t i = 2; i < units.size(); ++i)
        EXPECT_FALSE(units[i] == units[i - 1] && units[i] == units[i - 2]) << "exercise " << i;
}

TEST(Vanzelf, AQuickRightRowCountsMoreThanASlowOne)
{
    double moved[2] = {};
    for (const double taken : {2.0, 29.0}) {
        ExerciseFixture f;
        f.rules.chooseAdaptive();
        f.rules.startSeries();
        const double before = ladder::newChild(ladder::startingKinds(kPatternKinds.size())).value;
        f.clock.advanceMs(static_cast<std::int64_t>(taken * 1000));
        f.answerRight();
        f.rules.check();
        moved[taken < 10] = f.rules.ladder().child().value - before;
    }
    EXPECT_GT(moved[1], moved[0]);
    EXPECT_GT(moved[0], 0.0);
}

TEST(Vanzelf, TheFixedLevelsStayAsTheyWereAndTheChoiceTakesEffectWithTheNextSeries)
{
    ExerciseFixture f;
    f.rules.chooseColours(3);
    f.rules.startSeries();
    EXPECT_EQ(f.s().unit, "ABC");
    f.rules.chooseAdaptive();
    f.answerRight();
    f.rules.check();
    EXPECT_EQ(f.s().unit, "ABC") << "the running series keeps its level";
    EXPECT_EQ(f.rules.ladder().lastKind(), -1) << "the ladder was not asked";
    EXPECT_EQ(f.rules.ladder().child().count, 0);
    f.rules.closeSettings();
    EXPECT_TRUE(f.s().series.adaptive);
    EXPECT_EQ(f.s().unit, kPatternKinds.front());
    f.rules.chooseColours(4);
    EXPECT_FALSE(f.s().settings.adaptive);
    f.rules.restart();
    EXPECT_EQ(f.s().unit, "ABCD");
    EXPECT_FALSE(f.s().series.adaptive);
}
