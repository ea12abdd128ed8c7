#include "ExerciseTestSupport.h"

#include "exercise/PatternKinds.h"
#include "exercise/TaskFamilies.h"

#include <gtest/gtest.h>

#include <set>

namespace {

int familyIndex(std::string_view name)
{
    for (std::size_t i = 0; i < kTaskFamilies.size(); ++i)
        if (kTaskFamilies[i].name == name)
            return static_cast<int>(i);
    return -1;
}

// Plays "vanzelf" for this many rows in series of ten, every row right or every row wrong as a
// child who sees the task answers it, a few seconds a row; the families of the rows in turn.
std::vector<std::string_view> playAdaptive(ExerciseFixture& f, bool right, int rows = 30)
{
    f.rules.chooseAdaptive();
    f.rules.startSeries();
    std::vector<std::string_view> families;
    for (int row = 0; row < rows; ++row) {
        if (f.s().again.visible)
            f.rules.restart(); // "Nog eens"
        families.push_back(f.s().family);
        EXPECT_EQ(f.s().unit, taskFamily(f.s().family).unit);
        f.clock.advanceMs(6000);
        if (right)
            f.answerRight();
        else
            f.answerWrong();
        f.rules.check();
        EXPECT_EQ(f.s().verdict, right ? Verdict::Right : Verdict::Wrong) << f.s().family;
    }
    return families;
}

} // namespace

TEST(Vanzelf, ARightPlayerClimbsThroughEveryTaskAndAWrongOneKeepsCopying)
{
    ExerciseFixture climber;
    const auto climbed = playAdaptive(climber, true, 40);
    EXPECT_EQ(climbed.front(), kTaskFamilies.front().name) << "a new child starts at the easiest";
    std::set<Task> met;
    for (const std::string_view family : climbed)
        met.insert(taskFamily(family).task);
    EXPECT_EQ(met, (std::set<Task>{Task::Copy, Task::Extend, Task::Abstract, Task::Unit}));
    for (auto family = climbed.end() - 5; family != climbed.end(); ++family)
        // At the top: the pieces that repeat, taking turns.
        EXPECT_EQ(taskFamily(*family).task, Task::Unit) << *family;
    EXPECT_GT(climber.s().ladderHeight, 0.8);
    // The score table keeps the colours of the row checked last.
    EXPECT_EQ(climber.scores.offered.back().second, coloursInUnit(climber.s().unit) - 1);

    ExerciseFixture stayer;
    for (const std::string_view family : playAdaptive(stayer, false)) {
        EXPECT_EQ(taskFamily(family).task, Task::Copy) << family;
        EXPECT_LE(familyIndex(family), 1) << family;
    }
    EXPECT_EQ(stayer.s().ladderHeight, 0.0);
}

TEST(Vanzelf, NeverGivesOneFamilyThreeTimesRunning)
{
    for (const bool right : {false, true}) {
        ExerciseFixture f;
        const auto families = playAdaptive(f, right, 40);
        for (std::size_t i = 2; i < families.size(); ++i)
            EXPECT_FALSE(families[i] == families[i - 1] && families[i] == families[i - 2])
                << "exercise " << i;
    }
}

TEST(Vanzelf, AQuickRightRowCountsMoreThanASlowOne)
{
    double moved[2] = {};
    for (const double taken : {2.0, 29.0}) {
        ExerciseFixture f;
        f.rules.chooseAdaptive();
        f.rules.startSeries();
        const double before = ladder::newChild(ladder::startingKinds(kTaskFamilies.size())).value;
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
    EXPECT_EQ(f.s().family, kTaskFamilies.front().name);
    f.rules.chooseColours(4);
    EXPECT_FALSE(f.s().settings.adaptive);
    f.rules.restart();
    EXPECT_EQ(f.s().unit, "ABCD");
    EXPECT_EQ(f.s().family, "ABCD");
    EXPECT_EQ(f.s().exercise.task, Task::Extend);
    EXPECT_FALSE(f.s().series.adaptive);
}
