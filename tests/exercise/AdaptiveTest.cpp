#include "ExerciseTestSupport.h"

#include "exercise/PatternKinds.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Plays a whole "vanzelf" series, every row right or every row wrong, a few seconds a row.
std::vector<std::string_view> playAdaptiveSeries(ExerciseFixture& f, bool right)
{
    f.rules.ChooseAdaptive();
    f.rules.ChooseExercises(30);
    f.rules.FormLoad();
    std::vector<std::string_view> units;
    for (int e = 0; e < 30; ++e) {
        units.push_back(f.s().unit);
        EXPECT_EQ(f.s().exercise.pattern, layOutExercise(f.s().unit, f.s().shuffled).pattern);
        f.clock.advanceMs(4000);
        if (right)
            f.answerRight();
        else
            f.answerWrong();
        f.rules.Check();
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
        EXPECT_GE(patternKindIndex(unit), static_cast<int>(kPatternKinds.size()) - 3) << unit;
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

TEST(Vanzelf, EachCheckedRowMovesAndKeepsTheRatingsAndATimedOutRowIsWrong)
{
    ExerciseFixture f;
    f.rules.ChooseAdaptive();
    f.rules.SetTimeLimit(true);
    f.rules.FormLoad();
    // The name is given after the first row is laid out; the answer is the named child's.
    f.session.setPlayerName("Lotte");
    f.answerRight();
    f.clock.advanceMs(3000);
    f.rules.Check();
    ASSERT_TRUE(f.ratings.childRating("Lotte"));
    EXPECT_FALSE(f.ratings.childRating("vriendje"));
    const ladder::Rating afterRight = *f.ratings.childRating("Lotte");
    EXPECT_EQ(afterRight.count, 1);
    EXPECT_EQ(afterRight.wrong, 0);
    EXPECT_EQ(f.ratings.abilityHistory("Lotte").size(), 1u);
    for (const auto& [kind, rating] : f.ratings.kindRatings())
        EXPECT_EQ(rating, ladder::startingKinds(kPatternKinds.size())[0])
            << kind << ": a new child teaches no kind";

    // Every circle right, but the time runs out before "Juist ?".
    f.answerRight();
    for (int tick = 0; tick < MainScreenState::kCountdownTicks; ++tick)
        f.rules.CountdownTick();
    const ladder::Rating afterTimeOut = *f.ratings.childRating("Lotte");
    EXPECT_EQ(afterTimeOut.count, 2);
    EXPECT_EQ(afterTimeOut.wrong, 1);
    EXPECT_LT(afterTimeOut.value, afterRight.value);
    EXPECT_EQ(f.s().series.points, 4) << "the points are the row's, as before";
}

TEST(Vanzelf, AQuickRightRowCountsMoreThanASlowOne)
{
    double moved[2] = {};
    for (const double taken : {2.0, 29.0}) {
        ExerciseFixture f;
        f.rules.ChooseAdaptive();
        f.rules.FormLoad();
        const double before = ladder::newChild(ladder::startingKinds(kPatternKinds.size())).value;
        f.clock.advanceMs(static_cast<std::int64_t>(taken * 1000));
        f.answerRight();
        f.rules.Check();
        moved[taken < 10] = f.ratings.childRating("vriendje")->value - before;
    }
    EXPECT_GT(moved[1], moved[0]);
    EXPECT_GT(moved[0], 0.0);
}

TEST(Vanzelf, TheFixedLevelsStayAsTheyWereAndTheChoiceTakesEffectWithTheNextSeries)
{
    ExerciseFixture f;
    f.rules.ChooseColours(3);
    f.rules.FormLoad();
    EXPECT_EQ(f.s().unit, "ABC");
    f.rules.ChooseAdaptive();
    f.answerRight();
    f.rules.Check();
    EXPECT_EQ(f.s().unit, "ABC") << "the running series keeps its level";
    EXPECT_TRUE(f.ratings.kindRatings().empty());
    EXPECT_FALSE(f.ratings.childRating("vriendje"));
    f.rules.CloseSettings();
    EXPECT_TRUE(f.s().series.adaptive);
    EXPECT_EQ(f.s().unit, kPatternKinds.front());
    f.rules.ChooseColours(4);
    EXPECT_FALSE(f.s().settings.adaptive);
    f.rules.Restart();
    EXPECT_EQ(f.s().unit, "ABCD");
    EXPECT_FALSE(f.s().series.adaptive);
}
