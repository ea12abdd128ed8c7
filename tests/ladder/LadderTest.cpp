#include "ladder/Ladder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// A child the ladder knows well: many answers, about one in four wrong.
constexpr ladder::Rating kKnownChild{1.0, 200, 50};

struct Moved {
    double child;
    double kind;
};

Moved moveOf(ladder::Rating child, ladder::Rating kind, ladder::Answer answer)
{
    const ladder::Rating childBefore = child;
    const ladder::Rating kindBefore = kind;
    ladder::update(child, kind, answer, true);
    EXPECT_EQ(child.count, childBefore.count + 1);
    EXPECT_EQ(child.wrong, childBefore.wrong + (answer.right ? 0 : 1));
    return {child.value - childBefore.value, kind.value - kindBefore.value};
}

} // namespace

TEST(LadderChance, IsTheLogisticOfAbilityLessDifficulty)
{
    EXPECT_DOUBLE_EQ(ladder::chanceRight(0.3, 0.3), 0.5);
    EXPECT_NEAR(ladder::chanceRight(std::log(3.0), 0.0), 0.75, 1e-12);
    EXPECT_NEAR(ladder::chanceRight(0.0, std::log(3.0)), 0.25, 1e-12);
}

TEST(LadderUpdate, MovesChildAndKindByTheWeightedSurprise)
{
    // On target: the model gives this known child 0.75 on this kind.
    const ladder::Rating onTarget{kKnownChild.value - std::log(3.0), 500};
    const struct {
        const char* what;
        ladder::Rating child;
        ladder::Rating kind;
        ladder::Answer answer;
        // Expected, from the rule: step x weight x (observed - expected), with the step of the
        // child's rating once the answer is counted (a wrong one makes 201 known answers).
        double childMove;
        bool kindMoves;
    } cases[] = {
        {"slow right on target",
         kKnownChild,
         onTarget,
         {true, 0.0},
         ladder::childStep(200) * 1.0 * 0.25,
         true},
        {"quick right on target",
         kKnownChild,
         onTarget,
         {true, 1.0},
         ladder::childStep(200) * ladder::answerWeight(1.0) * 0.25,
         true},
        {"slow wrong on target",
         kKnownChild,
         onTarget,
         {false, 0.0},
         ladder::childStep(201) * 1.0 * -0.75,
         true},
        {"quick wrong on target",
         kKnownChild,
         onTarget,
         {false, 1.0},
         ladder::childStep(201) * ladder::answerWeight(1.0) * -0.75,
         true},
        {"a speed past the ends counts as the end",
         kKnownChild,
         onTarget,
         {false, 7.0},
         ladder::childStep(201) * ladder::answerWeight(1.0) * -0.75,
         true},
        // Far off target the kind is not taught: the child is beyond where it was chosen.
        {"right on a kind far too hard",
         kKnownChild,
         ladder::Rating{3.0, 500},
         {true, 0.0},
         ladder::childStep(200) * (1.0 - ladder::chanceRight(1.0, 3.0)),
         false},
        // A new child moves far and teaches no kind.
        {"new child right",
         ladder::Rating{-1.4, 0, 0},
         ladder::Rating{-2.5, 0},
         {true, 0.0},
         ladder::childStep(0) * (1.0 - ladder::chanceRight(-1.4, -2.5)),
         false},
    };
    for (const auto& c : cases) {
        const Moved moved = moveOf(c.child, c.kind, c.answer);
        EXPECT_NEAR(moved.child, c.childMove, 1e-9) << c.what;
        if (c.kindMoves) {
            EXPECT_LT(moved.kind * moved.child, 0.0) << c.what << ": the kind moves the other way";
            EXPECT_LT(std::abs(moved.kind), std::abs(moved.child)) << c.what;
        } else {
            EXPECT_EQ(moved.kind, 0.0) << c.what;
        }
    }
}

TEST(LadderUpdate, AChildBeyondTheLaddersReachTeachesNoKind)
{
    const std::vector<ladder::Rating> kinds = ladder::startingKinds(11);
    const double toTarget = std::log(3.0);
    const double bottom = kinds.front().value + toTarget; // the easiest kind at the target
    const double top = kinds.back().value + toTarget;
    const struct {
        double ability;
        bool within;
    } cases[] = {
        {(bottom + top) / 2, true},
        {bottom + 0.3, true},
        {top - 0.3, true},
        {bottom, false},
        {top, false},
        {bottom - 2.0, false},
        {top + 2.0, false},
        {bottom + 0.01, false}, // a little inside is still the end
    };
    for (const auto& c : cases)
        EXPECT_EQ(ladder::withinReach(c.ability, kinds), c.within) << c.ability;
    EXPECT_FALSE(ladder::withinReach(0.0, {}));

    // Known and on target, but beyond the reach: the child moves, the kind does not.
    ladder::Rating child{top + 2.0, 200, 50};
    ladder::Rating kind{child.value - toTarget, 500};
    ladder::update(child, kind, {false, 0.0}, ladder::withinReach(child.value, kinds));
    EXPECT_LT(child.value, top + 2.0);
    EXPECT_EQ(kind.value, top + 2.0 - toTarget);
    EXPECT_EQ(kind.count, 500);
}

TEST(LadderUpdate, QuickAnswersCountALittleMoreAndATimeOutIsASlowWrong)
{
    const ladder::Rating kind{0.0, 500};
    const double slowRight = moveOf(kKnownChild, kind, {true, 0.0}).child;
    const double quickRight = moveOf(kKnownChild, kind, {true, 1.0}).child;
    const double slowWrong = moveOf(kKnownChild, kind, {false, 0.0}).child;
    const double quickWrong = moveOf(kKnownChild, kind, {false, 1.0}).child;
    EXPECT_GT(quickRight, slowRight);
    EXPECT_LT(quickRight, 1.5 * slowRight);
    EXPECT_LT(quickWrong, slowWrong);
    EXPECT_GT(quickWrong, 1.5 * slowWrong);
    EXPECT_EQ(moveOf(kKnownChild, kind, ladder::Answer{}).child, slowWrong);
}

TEST(LadderUpdate, StepsShrinkAsAnswersGoBothWaysButNotForAChildWhoIsAlwaysRight)
{
    EXPECT_GT(ladder::childStep(0), ladder::childStep(10));
    EXPECT_GT(ladder::childStep(10), ladder::childStep(1000));
    EXPECT_GT(ladder::childStep(100000), 0.0);
    EXPECT_GT(ladder::kindStep(0), ladder::kindStep(1000));
    EXPECT_GT(ladder::kindStep(100000), 0.0);

    EXPECT_EQ(ladder::knownAnswers(ladder::Rating{0, 12, 0}), 0);  // only right
    EXPECT_EQ(ladder::knownAnswers(ladder::Rating{0, 12, 12}), 0); // only wrong
    EXPECT_EQ(ladder::knownAnswers(ladder::Rating{0, 12, 3}), 12);
    EXPECT_EQ(ladder::knownAnswers(ladder::Rating{0, 12, 1}), 4);
    // The rarer answer moves the child by the smaller step it leads to, as the answers after it
    // will: with the larger step before it, the wrong answers of a child at the target would
    // outweigh the right ones around them and hold the child below its place.
    const ladder::Rating sometimesWrong{0.0, 12, 2}; // 8 known; a wrong answer makes 12
    const ladder::Rating atTarget{-std::log(3.0), 500};
    EXPECT_NEAR(moveOf(sometimesWrong, atTarget, {false, 0.0}).child, ladder::childStep(12) * -0.75,
                1e-12);
    EXPECT_LT(ladder::childStep(12), ladder::childStep(8));
    // Twelve right answers in a row still move as far as the first did, relative to surprise.
    ladder::Rating climber = ladder::newChild(ladder::startingKinds(11));
    ladder::Rating kind{climber.value - std::log(3.0), 0};
    const double first = moveOf(climber, kind, {true, 0.0}).child;
    climber.count = 12;
    EXPECT_DOUBLE_EQ(moveOf(climber, kind, {true, 0.0}).child, first);
}

TEST(LadderChoice, TakesTheKindNearestThreeInFourAndNeverOneThreeTimesRunning)
{
    const std::vector<ladder::Rating> kinds = ladder::startingKinds(11);
    for (std::size_t i = 1; i < kinds.size(); ++i)
        EXPECT_GT(kinds[i].value, kinds[i - 1].value);
    const double toTarget = std::log(3.0);
    const struct {
        double ability;
        int beforeLast;
        int last;
        std::size_t chosen;
    } cases[] = {
        {kinds[0].value + toTarget, -1, -1, 0},
        {kinds[4].value + toTarget, -1, -1, 4},
        {kinds[4].value + toTarget + 0.2, 3, 4, 4}, // twice in a row is allowed
        {kinds[4].value + toTarget + 0.2, 4, 4, 5}, // the third goes to the next nearest
        {kinds[4].value + toTarget - 0.2, 4, 4, 3},
        {kinds[0].value + toTarget - 3.0, 0, 0, 1},    // even below the easiest
        {kinds[10].value + toTarget + 3.0, 10, 10, 9}, // even above the hardest
        {kinds[10].value + toTarget + 3.0, 9, 10, 10},
        {kinds[4].value + toTarget + 0.25, -1, -1, 4}, // between two: the nearer in chance
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            ladder::chooseKind(ladder::Rating{c.ability, 200, 50}, kinds, c.beforeLast, c.last),
            c.chosen)
            << c.ability << " after " << c.beforeLast << ", " << c.last;
    // With one kind there is nothing else to give.
    EXPECT_EQ(ladder::chooseKind(ladder::Rating{}, {ladder::Rating{}}, 0, 0), 0u);
}

TEST(LadderChoice, AimsAtTheTargetOverWhereAChildKnownLittleMayTrulyBe)
{
    const std::vector<ladder::Rating> kinds = ladder::startingKinds(11);
    const double atKind4 = kinds[4].value + std::log(3.0);
    const ladder::Rating known{atKind4, 200, 50};
    const ladder::Rating unsure{atKind4, 0, 0};
    EXPECT_GT(ladder::ratingSpread(unsure), ladder::ratingSpread(known));
    // The less sure the ladder is of the child, the nearer one half its chance on any kind.
    EXPECT_LT(ladder::expectedChance(known, kinds[4].value), 0.75);
    EXPECT_LT(ladder::expectedChance(unsure, kinds[4].value),
              ladder::expectedChance(known, kinds[4].value));
    EXPECT_GT(ladder::expectedChance(unsure, kinds[4].value + 3.0),
              ladder::expectedChance(known, kinds[4].value + 3.0));
    // So at the same rating the known child gets the kind the model puts at three in four and
    // the child known little an easier one, which three in four of such children can do.
    EXPECT_EQ(ladder::chooseKind(known, kinds, -1, -1), 4u);
    EXPECT_EQ(ladder::chooseKind(unsure, kinds, -1, -1), 3u);
}

TEST(LadderChoice, ANewChildStartsAtTheEasiestKindWhereverTheKindsHaveMoved)
{
    std::vector<ladder::Rating> kinds = ladder::startingKinds(5);
    kinds[3].value = -9.0; // learned to be the easiest
    const ladder::Rating child = ladder::newChild(kinds);
    EXPECT_EQ(child.count, 0);
    EXPECT_EQ(ladder::chooseKind(child, kinds, -1, -1), 3u);
    EXPECT_NEAR(ladder::chanceRight(child.value, kinds[3].value), ladder::kTargetChance, 1e-12);
}

TEST(LadderPlay, AChildAlwaysRightClimbsToTheHardestAndOneAlwaysWrongStaysAtTheEasiest)
{
    for (const bool right : {true, false}) {
        std::vector<ladder::Rating> kinds = ladder::startingKinds(11);
        ladder::Rating child = ladder::newChild(kinds);
        int beforeLast = -1, last = -1;
        std::size_t kind = 0;
        for (int e = 0; e < 30; ++e) {
            kind = ladder::chooseKind(child, kinds, beforeLast, last);
            if (!right) {
                EXPECT_LE(kind, 1u) << "exercise " << e;
            }
            ladder::update(child, kinds[kind], {right, 0.5},
                           ladder::withinReach(child.value, kinds));
            beforeLast = last;
            last = static_cast<int>(kind);
        }
        if (right) {
            EXPECT_GE(kind, 9u);
        }
    }
}

TEST(LadderClassDifficulty, IsWhereTheModelExpectsAsManyRightAnswersAsThereWere)
{
    // Two children at 0 and 2, each right 3 times in 4 on a kind: the model's chance at d is
    // 0.75 on average for both together.
    std::vector<ladder::KnownAnswer> answers;
    for (const double ability : {0.0, 2.0})
        for (int i = 0; i < 4; ++i)
            answers.push_back({ability, i != 0});
    const auto rating = ladder::difficultyFrom(answers);
    ASSERT_TRUE(rating);
    EXPECT_EQ(rating->count, 8);
    EXPECT_EQ(rating->wrong, 2);
    const double expected =
        (ladder::chanceRight(0.0, rating->value) + ladder::chanceRight(2.0, rating->value)) / 2;
    EXPECT_NEAR(expected, 0.75, 1e-9);

    // Answers all one way tell only that the kind is easier (or harder) than every child.
    EXPECT_FALSE(ladder::difficultyFrom({{0.5, true}, {1.5, true}}));
    EXPECT_FALSE(ladder::difficultyFrom({{0.5, false}}));
    EXPECT_FALSE(ladder::difficultyFrom({}));
}
