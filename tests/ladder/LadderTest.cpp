#include "ladder/Ladder.h"
#include "ladder/AdaptiveLadder.h"
#include "ladder/MemoryRatingsStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <string>

namespace {

constexpr std::int64_t kDayMs = 86'400'000;
constexpr std::int64_t kMonday = 1'800'000'000'000;

// A child the ladder knows well: many answers, about one in four wrong, sure of its place.
ladder::Rating knownChild()
{
    ladder::Rating child{1.0, 200, 50};
    child.uncertainty = 0.3;
    child.answeredAtMs = kMonday;
    return child;
}

// A kind the model gives this known child three in four on.
ladder::Rating onTarget()
{
    return ladder::Rating{knownChild().value - std::log(3.0), 500, 125};
}

ladder::Answer answer(bool right, double speed, bool timeLimit = false, double seconds = 8.0)
{
    ladder::Answer a;
    a.right = right;
    a.speed = speed;
    a.timeLimit = timeLimit;
    a.seconds = seconds;
    a.rightShare = right ? 1.0 : 0.5;
    return a;
}

struct Moved {
    double child;
    double kind;
    ladder::Rating after;
};

Moved moveOf(ladder::Rating child, ladder::Rating kind, const ladder::Answer& a, double pace = 8.0)
{
    const ladder::Rating childBefore = child;
    const ladder::Rating kindBefore = kind;
    ladder::update(child, kind, a, pace, true, 0.0, kMonday + 60'000);
    return {child.value - childBefore.value, kind.value - kindBefore.value, child};
}

} // namespace

TEST(LadderChance, IsTheLogisticOfAbilityLessDifficulty)
{
    EXPECT_DOUBLE_EQ(ladder::chanceRight(0.3, 0.3), 0.5);
    EXPECT_NEAR(ladder::chanceRight(std::log(3.0), 0.0), 0.75, 1e-12);
    EXPECT_NEAR(ladder::chanceRight(0.0, std::log(3.0)), 0.25, 1e-12);
}

TEST(LadderUpdate, EachAnswerMovesTheChildAsMuchAsItTells)
{
    // Measured against a careful right answer without the time limit, at half speed.
    const double careful = moveOf(knownChild(), onTarget(), answer(true, 0.5)).child;
    ASSERT_GT(careful, 0.0);
    ladder::Answer timedOut = answer(false, 0.0, true, 15.0);
    timedOut.timedOut = true;
    ladder::Rating weeksAway = ladder::afterTimeAway(knownChild(), kMonday + 21 * kDayMs);
    const struct {
        const char* what;
        ladder::Rating child;
        ladder::Answer answer;
        double pace;
        double atLeast; // times the careful answer's move
        double atMost;
    } cases[] = {
        {"a time-out tells nothing", knownChild(), timedOut, 8.0, 0.0, 0.0},
        {"a row filled in under a second", knownChild(), answer(true, 1.0, false, 0.6), 8.0, 0.0,
         0.15},
        {"a row far faster than the child's own pace", knownChild(), answer(true, 0.9, false, 3.0),
         12.0, 0.0, 0.15},
        {"a quick right answer with the limit counts most", knownChild(),
         answer(true, 0.9, true, 1.5), 0.0, 1.0, 1.3},
        {"a right answer at the limit counts little, but up", knownChild(),
         answer(true, 0.02, true, 14.7), 0.0, 0.2, 0.4},
        {"without the limit speed counts a little", knownChild(), answer(true, 1.0, false, 1.2),
         0.0, 1.0, 1.15},
        {"a child back after three weeks is followed quickly", weeksAway, answer(true, 0.5), 8.0,
         2.5, 10.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Moved moved = moveOf(c.child, onTarget(), c.answer, c.pace);
        EXPECT_GE(moved.child, c.atLeast * careful - 1e-12);
        EXPECT_LE(moved.child, c.atMost * careful + 1e-12);
        if (c.atMost == 0.0) {
            // Not even counted: the child's rating is as it was.
            EXPECT_EQ(moved.after, c.child);
        }
    }
    // A quick wrong answer with the limit costs more than a slow one.
    EXPECT_LT(moveOf(knownChild(), onTarget(), answer(false, 0.67, true, 5.0)).child,
              moveOf(knownChild(), onTarget(), answer(false, 0.1, true, 13.5)).child);
}

TEST(LadderUpdate, AQuickWrongRowWithHardlyACircleRightCountsAsClickedAtRandom)
{
    const auto wrong = [](double share, double seconds) {
        ladder::Answer a = answer(false, 0.5, false, seconds);
        a.rightShare = share;
        return a;
    };
    const struct {
        const char* what;
        double share;
        double seconds;
        double pace; // 0: not known yet
        bool random;
    } cases[] = {
        {"one circle in ten, quicker than the child's pace", 0.1, 4.0, 8.0, true},
        {"none right, before the pace is known", 0.0, 3.0, 0.0, true},
        {"half right, as quick", 0.5, 4.0, 8.0, false},
        {"one in ten, but slower than the child's pace", 0.1, 10.0, 8.0, false},
        {"none right, slow, before the pace is known", 0.0, 9.0, 0.0, false},
        {"circles not known", -1.0, 4.0, 8.0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ladder::looksRandom(wrong(c.share, c.seconds), c.pace), c.random);
        const double ordinary =
            moveOf(knownChild(), onTarget(), wrong(0.5, c.seconds), c.pace).child;
        const double moved =
            moveOf(knownChild(), onTarget(), wrong(c.share, c.seconds), c.pace).child;
        ASSERT_LT(ordinary, 0.0);
        if (c.random)
            EXPECT_GT(moved, 0.15 * ordinary);
        else
            EXPECT_DOUBLE_EQ(moved, ordinary);
    }
    // A right row is never taken for clicked through by its circles.
    EXPECT_FALSE(ladder::looksRandom(answer(true, 0.5, false, 4.0), 8.0));
}

TEST(LadderUpdate, TimeAwayMakesARatingLessSureUpToANewChildsAndNoMore)
{
    const ladder::Rating child = knownChild();
    EXPECT_NEAR(ladder::afterTimeAway(child, kMonday + 60'000).uncertainty, child.uncertainty, 1e-4)
        << "a minute is no time";
    const double week =
        ladder::childUncertainty(ladder::afterTimeAway(child, kMonday + 7 * kDayMs));
    const double weeks =
        ladder::childUncertainty(ladder::afterTimeAway(child, kMonday + 21 * kDayMs));
    EXPECT_GT(week, child.uncertainty);
    EXPECT_GT(weeks, week);
    EXPECT_DOUBLE_EQ(ladder::childUncertainty(ladder::afterTimeAway(child, kMonday + 365 * kDayMs)),
                     ladder::kNewChildUncertainty);
    // A clock set back, or a rating kept before times were: nothing changes.
    EXPECT_EQ(ladder::afterTimeAway(child, kMonday - kDayMs), child);
    ladder::Rating old = child;
    old.answeredAtMs = 0;
    EXPECT_EQ(ladder::afterTimeAway(old, kMonday + 21 * kDayMs), old);
}

TEST(LadderUpdate, UncertaintyFallsAsAnswersGoBothWaysButNotForAChildWhoIsAlwaysRight)
{
    std::vector<ladder::Rating> kinds = ladder::startingKinds(11);
    ladder::Rating mixed = ladder::newChild(kinds);
    ladder::Rating alwaysRight = mixed;
    for (int e = 0; e < 20; ++e) {
        ladder::update(mixed, kinds[0], answer(e % 4 != 0, 0.5), 0.0, false);
        ladder::update(alwaysRight, kinds[0], answer(true, 0.5), 0.0, false);
    }
    EXPECT_LT(ladder::childUncertainty(mixed), 0.6);
    EXPECT_DOUBLE_EQ(ladder::childUncertainty(alwaysRight), ladder::kNewChildUncertainty);
    // A rating kept before uncertainties were reads its uncertainty from its counts.
    ladder::Rating old{1.0, 200, 50};
    EXPECT_LT(ladder::childUncertainty(old), 0.1);
    EXPECT_DOUBLE_EQ(ladder::childUncertainty(ladder::Rating{}), ladder::kNewChildUncertainty);
}

TEST(LadderUpdate, OnlyAKnownChildWithinReachTeachesAKindAndOnlyWhatSetsThisAnswerApart)
{
    std::vector<ladder::Rating> kinds = ladder::startingKinds(11);
    const ladder::Rating known = knownChild();
    const ladder::Rating kind = onTarget();
    // A known child within reach: a right answer makes the kind easier.
    EXPECT_LT(moveOf(known, kind, answer(true, 0.5)).kind, 0.0);

    // A new child, or one beyond the ladder's reach, teaches nothing.
    ladder::Rating child = ladder::newChild(kinds);
    ladder::Rating k = kinds[0];
    ladder::update(child, k, answer(true, 0.5), 0.0, true);
    EXPECT_EQ(k, kinds[0]);
    child = known;
    k = kind;
    ladder::update(child, k, answer(true, 0.5), 0.0, false);
    EXPECT_EQ(k, kind);

    // A child whose recent answers all surprised the ladder as much as this one (one the
    // ladder trails) does not drag the kind: its own error is not the kind's.
    child = known;
    k = kind;
    const double surprise = 1.0 - ladder::chanceRight(known.value, kind.value);
    ladder::update(child, k, answer(true, 0.5), 0.0, true, surprise);
    EXPECT_NEAR(k.value, kind.value, 1e-12);
    EXPECT_GT(child.value, known.value);
}

TEST(LadderChoice, TakesTheKindNearestTheTargetAndNeverOneThreeTimesRunning)
{
    const std::vector<ladder::Rating> kinds = ladder::startingKinds(11);
    ladder::Rating child = knownChild();
    child.uncertainty = 0.0; // as sure as its answers allow
    child.value = kinds[5].value + std::log(3.0);
    EXPECT_EQ(ladder::chooseKind(child, kinds, {}), 5u);
    EXPECT_EQ(ladder::chooseKind(child, kinds, {5}), 5u);
    EXPECT_NE(ladder::chooseKind(child, kinds, {5, 5}), 5u);
    EXPECT_EQ(ladder::chooseKind(child, kinds, {5, 3, 5}), 5u) << "twice, not in a row";
    // The parent's setting moves the aim: easier kinds for "makkelijk", harder for "uitdagend".
    const auto easy =
        ladder::chooseKind(child, kinds, {}, ladder::targetChance(ladder::Challenge::Easy));
    const auto hard =
        ladder::chooseKind(child, kinds, {}, ladder::targetChance(ladder::Challenge::Hard));
    EXPECT_LT(easy, 5u);
    EXPECT_GT(hard, 5u);
    EXPECT_NEAR(ladder::expectedChance(child, kinds[easy].value), 0.9, 0.05);
    EXPECT_NEAR(ladder::expectedChance(child, kinds[hard].value), 0.6, 0.05);
}

TEST(LadderChoice, ReckonsWithWhereTheAnswersPlaceTheChildNotWithItsDrift)
{
    // The same child, its steps kept large by a recent run of surprises: the kind it is given
    // is the one its answers both ways place it at.
    const std::vector<ladder::Rating> kinds = ladder::startingKinds(11);
    ladder::Rating child = knownChild();
    child.value = kinds[5].value + std::log(3.0);
    child.uncertainty = 0.0;
    const std::size_t placed = ladder::chooseKind(child, kinds, {});
    child.uncertainty = 1.5;
    EXPECT_EQ(ladder::chooseKind(child, kinds, {}), placed);
    EXPECT_EQ(placed, 5u);
}

TEST(LadderChoice, AnEndKindHoldsUnlessItsNeighbourFitsClearlyBetter)
{
    const std::vector<ladder::Rating> kinds = ladder::startingKinds(11);
    ladder::Rating child = knownChild();
    child.uncertainty = 0.0;
    const auto logit = [](double p) { return std::log(p / (1.0 - p)); };
    // Seven in ten on the hardest, nearly eight on the next: a shade nearer three in four, but
    // a child estimated a little low at the top is only ever given easier kinds.
    child.value = kinds[10].value + logit(0.70);
    EXPECT_EQ(ladder::chooseKind(child, kinds, {}), 10u);
    // Clearly below the hardest, the neighbour does come.
    child.value = kinds[10].value + logit(0.62);
    EXPECT_EQ(ladder::chooseKind(child, kinds, {}), 9u);
    // The same at the bottom: eight in ten on the easiest holds against seven on the next, but
    // not at nearly nine.
    child.value = kinds[0].value + logit(0.81);
    EXPECT_EQ(ladder::chooseKind(child, kinds, {}), 0u);
    child.value = kinds[0].value + logit(0.86);
    EXPECT_EQ(ladder::chooseKind(child, kinds, {}), 1u);
    // The end kind still comes at most twice in a row.
    child.value = kinds[10].value + logit(0.70);
    EXPECT_EQ(ladder::chooseKind(child, kinds, {10, 10}), 9u);
}

TEST(LadderChoice, AmongKindsOfNearlyEqualFitTakesTheOnePlayedLeastRecently)
{
    // Two kinds alike, a third far off: they take turns, the far one never comes.
    std::vector<ladder::Rating> kinds = ladder::startingKinds(3);
    kinds[1].value = kinds[0].value + 0.05;
    kinds[2].value = kinds[0].value + 3.0;
    ladder::Rating child = knownChild();
    child.value = kinds[0].value + std::log(3.0) + 0.02;
    std::vector<int> played;
    for (int e = 0; e < 6; ++e)
        played.push_back(static_cast<int>(ladder::chooseKind(child, kinds, played)));
    EXPECT_EQ(played, (std::vector<int>{0, 1, 0, 1, 0, 1}));
    // A kind never played comes before one played, when it fits nearly as well.
    EXPECT_EQ(ladder::chooseKind(child, kinds, {0, 0}), 1u);
}

TEST(LadderChoice, ANewChildStartsAtTheEasiestKindWhereverTheKindsHaveMoved)
{
    std::vector<ladder::Rating> kinds = ladder::startingKinds(5);
    kinds[3].value = -9.0; // learned to be the easiest
    const ladder::Rating child = ladder::newChild(kinds);
    EXPECT_EQ(child.count, 0);
    EXPECT_EQ(ladder::chooseKind(child, kinds, {}), 3u);
    EXPECT_NEAR(ladder::chanceRight(child.value, kinds[3].value), ladder::kTargetChance, 1e-12);
}

TEST(LadderPlay, AChildAlwaysRightClimbsAndMeetsSixKindsAndOneAlwaysWrongStaysAtTheEasiest)
{
    for (const bool right : {true, false}) {
        SCOPED_TRACE(right ? "always right" : "always wrong");
        MemoryRatingsStore store;
        std::vector<std::string> names;
        for (int i = 0; i < 11; ++i)
            names.push_back("kind " + std::to_string(i));
        AdaptiveLadder ladder(names, store);
        ladder.startChild("child");
        std::set<std::size_t> met;
        std::size_t highest = 0;
        for (int e = 0; e < 40; ++e) {
            const std::size_t kind = ladder.nextKind();
            met.insert(kind);
            highest = std::max(highest, kind);
            if (!right) {
                EXPECT_LE(kind, 1u) << "exercise " << e;
            }
            ladder.answered(answer(right, 0.5));
        }
        const auto& played = ladder.played();
        for (std::size_t i = 2; i < played.size(); ++i)
            EXPECT_FALSE(played[i] == played[i - 1] && played[i] == played[i - 2]) << i;
        if (right) {
            EXPECT_EQ(highest, 10u);
            EXPECT_GE(met.size(), 6u);
        }
    }
}

TEST(LadderPlay, AtTheHardestKindAWrongAnswerDoesNotAimTheChildInwards)
{
    // A known child at the top: one wrong answer moves its estimate a little, but the aim that
    // follows its recent surprise does not send it down to easier kinds, the only way an error
    // at an end can go.
    std::vector<std::string> names;
    for (int i = 0; i < 11; ++i)
        names.push_back("kind " + std::to_string(i));
    // The hardest kind well above the rest, as kinds are not evenly spaced.
    std::vector<ladder::Rating> kinds = ladder::startingKinds(11);
    kinds[10].value = kinds[9].value + 1.2;
    MemoryRatingsStore store;
    ladder::Rating child = knownChild();
    child.value = kinds[10].value + std::log(3.0);
    store.keep("child", child, names[10], kinds[10]);
    AdaptiveLadder ladder(names, store);
    ladder.startChild("child", kMonday + 60'000);
    ASSERT_EQ(ladder.nextKind(), 10u);
    ladder.answered(answer(false, 0.5), kMonday + 120'000);
    EXPECT_LT(ladder.child().value, child.value);
    EXPECT_EQ(ladder.nextKind(), 10u);
}

TEST(LadderStar, NeverFallsMoreThanATenthOnOneAnswerAndShowsAClimb)
{
    MemoryRatingsStore store;
    std::vector<std::string> names;
    for (int i = 0; i < 11; ++i)
        names.push_back("kind " + std::to_string(i));
    std::mt19937_64 random(7);
    std::bernoulli_distribution right(0.6);
    for (int run = 0; run < 20; ++run) {
        AdaptiveLadder ladder(names, store);
        ladder.startChild("child " + std::to_string(run));
        double before = ladder.shownHeight();
        for (int e = 0; e < 60; ++e) {
            ladder.nextKind();
            // Early mistakes after a quick climb are where the raw height falls furthest.
            const bool r = e < 6 ? true : e < 9 ? false : right(random);
            const double rawBefore = ladder.height();
            ladder.answered(answer(r, 0.5));
            const double shown = ladder.shownHeight();
            EXPECT_GE(shown, before - AdaptiveLadder::kLargestFall - 1e-12) << "row " << e;
            if (ladder.height() > rawBefore && ladder.height() > before) {
                EXPECT_GE(shown - before, 0.5 * (ladder.height() - before)) << "row " << e;
            }
            before = shown;
        }
    }
}

TEST(LadderSetting, EachChildsChallengeSetsTheAimAndANewChildPlaysGewoon)
{
    MemoryRatingsStore store;
    store.setChallenge("Anna", ladder::Challenge::Easy);
    store.setChallenge("Bram", ladder::Challenge::Hard);
    AdaptiveLadder ladder({"a", "b", "c"}, store);
    ladder.startChild("Anna");
    EXPECT_DOUBLE_EQ(ladder.target(), 0.9);
    ladder.startChild("Bram");
    EXPECT_DOUBLE_EQ(ladder.target(), 0.6);
    ladder.startChild("Cas");
    EXPECT_DOUBLE_EQ(ladder.target(), 0.75);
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

TEST(LadderPace, OneSlowRowDoesNotMakeTheChildsOrdinaryRowsLookClickedAtRandom)
{
    // The first row takes long (the name is asked while it shows); the child then answers each
    // row in a few seconds, as it always does. Rows clicked through in two seconds among rows
    // of eight do count little.
    std::vector<std::string> names;
    for (int i = 0; i < 11; ++i)
        names.push_back("kind " + std::to_string(i));
    const auto climbAfter = [&](std::vector<double> seconds) {
        MemoryRatingsStore store;
        AdaptiveLadder ladder(names, store);
        ladder.startChild("child");
        const double start = ladder.child().value;
        for (const double s : seconds) {
            ladder.nextKind();
            ladder.answered(answer(true, 0.8, false, s));
        }
        return ladder.child().value - start;
    };
    const double steady = climbAfter({3.4, 3.4, 3.4, 3.4, 3.4, 3.4});
    EXPECT_GT(climbAfter({20.0, 3.4, 3.4, 3.4, 3.4, 3.4}), 0.9 * steady);
    EXPECT_LT(climbAfter({8.0, 8.0, 8.0, 8.0, 2.0, 2.0}) - climbAfter({8.0, 8.0, 8.0, 8.0}),
              0.2 *
                  (climbAfter({8.0, 8.0, 8.0, 8.0, 8.0, 8.0}) - climbAfter({8.0, 8.0, 8.0, 8.0})));
}

namespace {
// Rows on one kind, right or wrong as the pattern says (R right, W wrong), each of this weight.
std::vector<ladder::PlayedRow> rowsOf(const std::string& pattern, double weight = 1.0,
                                      std::size_t kind = 0)
{
    std::vector<ladder::PlayedRow> rows;
    for (const char c : pattern)
        rows.push_back({kind, c == 'R' ? 1.0 : 0.0, weight});
    return rows;
}
} // namespace

TEST(LadderEstimate, PlacesTheChildWhereAllTheRowsOfThePlayDo)
{
    const std::vector<ladder::Rating> kinds = ladder::startingKinds(11);
    const double atKind = kinds[5].value;
    ladder::Rating known = knownChild();
    known.value = atKind;
    ladder::Rating fresh = ladder::newChild(kinds);
    const std::string steady = "RRRWRRWRRRRWRRRWRWRRRRWRRRRWRRRWRRRWRRRW"; // 30 of 40 right
    struct Case {
        const char* name;
        ladder::Rating atStart;
        std::vector<ladder::PlayedRow> rows;
        double least;
        double most;
    };
    const double threeInFour = atKind + std::log(3.0);
    const std::vector<Case> cases = {
        // A child never rated, three in four right on a kind far above where it starts: the
        // prior does not hold it at the bottom.
        {"new child, three in four", fresh, rowsOf(steady, 1.0, 5), threeInFour - 0.35,
         threeInFour + 0.35},
        // The last answer wrong: the estimate rests on all forty, not on the last one.
        {"known child, three in four, last wrong", known, rowsOf(steady, 1.0, 5),
         threeInFour - 0.35, threeInFour + 0.25},
        // Rows that counted nothing (timed out) leave the prior where it was.
        {"only rows of no weight", known, rowsOf("WWWWWWWW", 0.0, 5), atKind - 1e-9, atKind + 1e-9},
        // Wrong early, right late on the same kind: a child who learned, placed above the
        // middle of its answers (half right: at the kind itself).
        {"learned during the play", fresh,
         rowsOf("WWWWWWWWWWWWWWWRWRWWRWRRWRRRRRRRRRRRRRRR", 1.0, 5), atKind + 0.5, atKind + 4.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ladder::Estimate estimate = ladder::playEstimate(c.atStart, c.rows, kinds);
        EXPECT_GE(estimate.value, c.least);
        EXPECT_LE(estimate.value, c.most);
        EXPECT_GT(estimate.uncertainty, 0.0);
        EXPECT_TRUE(std::isfinite(estimate.uncertainty));
    }
    // The same answers in reverse order: a child who got worse, placed below the middle.
    std::string falling = "WWWWWWWWWWWWWWWRWRWWRWRRWRRRRRRRRRRRRRRR";
    std::reverse(falling.begin(), falling.end());
    const ladder::Estimate down = ladder::playEstimate(fresh, rowsOf(falling, 1.0, 5), kinds);
    EXPECT_LT(down.value, atKind - 0.5);
    EXPECT_LT(down.slope, 0.0);
}

TEST(LadderPlay, AChildWhoLearnsDuringThePlayIsFollowedAndOneWhoDoesNotStaysPut)
{
    // On one kind: half right for twenty rows, then nine in ten: a child who has learned about
    // two logits. The estimate over the play follows within a few rows; a child who goes on
    // half right stays at the kind.
    for (const bool learns : {true, false}) {
        SCOPED_TRACE(learns ? "learns" : "steady");
        MemoryRatingsStore store;
        AdaptiveLadder ladder({"AB"}, store);
        ladder.startChild("child");
        const std::string half = "RWRWWRRWRWWRRWRWRWWR";
        const std::string later = learns ? "RRRRWRRRRRRRRRWRRRRR" : half;
        for (const char c : half + later) {
            ladder.nextKind();
            ladder.answered(answer(c == 'R', 0.5));
        }
        const double kind = ladder.kinds()[0].value;
        if (learns) {
            EXPECT_GT(ladder.child().value, kind + 1.4);
        } else {
            EXPECT_NEAR(ladder.child().value, kind, 0.4);
        }
    }
}

TEST(LadderPlay, ThirtyRowsPlaceSteadyChildrenCloserThanOneStepPerRowWould)
{
    // Children of steady abilities across the ladder, answering by the model on kinds whose
    // difficulties the ladder knows: after thirty rows they stand within 0.6 logits (root mean
    // square; about 0.53 measured, 0.67 with one step per row).
    std::vector<std::string> names;
    for (int i = 0; i < 11; ++i)
        names.push_back("kind " + std::to_string(i));
    const std::vector<ladder::Rating> kinds = ladder::startingKinds(11);
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    double squares = 0.0;
    constexpr int kChildren = 300;
    for (int c = 0; c < kChildren; ++c) {
        MemoryRatingsStore store;
        for (std::size_t k = 0; k < kinds.size(); ++k) {
            ladder::Rating kind = kinds[k];
            kind.count = 100000;
            kind.uncertainty = 1e-4;
            store.keep("someone", ladder::Rating{}, names[k], kind);
        }
        const double ability = kinds.front().value + std::log(3.0) +
                               unit(random) * (kinds.back().value - kinds.front().value);
        AdaptiveLadder ladder(names, store);
        ladder.startChild("child");
        for (int row = 0; row < 30; ++row) {
            const std::size_t kind = ladder.nextKind();
            ladder.answered(
                answer(unit(random) < ladder::chanceRight(ability, kinds[kind].value), 0.5));
        }
        squares += std::pow(ladder.child().value - ability, 2);
    }
    EXPECT_LT(std::sqrt(squares / kChildren), 0.6);
}

TEST(LadderPlay, ANewChildAlwaysRightClimbsByGrowingBoundedStepsAndARatedOneByPlainOnes)
{
    // Eleven kinds about five logits apart end to end; the child is right every time. A child
    // never rated may stand anywhere and climbs by growing steps (but no more than a kind above
    // the plain step on one answer); a rated child at the same place is where its answers put
    // it and climbs by plain steps. The first wrong answer ends the growing steps.
    struct Case {
        const char* name;
        bool rated;
        int reachesHardestWithin; // rows until the hardest kind is given
        double largestRise;       // on one answer, logits
    };
    const Case cases[] = {
        {"new child", false, 7, 1.3},
        {"rated child", true, 12, 0.6},
    };
    std::vector<std::string> names;
    for (int i = 0; i < 11; ++i)
        names.push_back("kind " + std::to_string(i));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryRatingsStore store;
        const std::vector<ladder::Rating> kinds = ladder::startingKinds(11);
        if (c.rated) {
            ladder::Rating child = ladder::newChild(kinds);
            child.count = 20;
            child.wrong = 5;
            child.uncertainty = 2.0;
            child.answeredAtMs = kMonday;
            store.keep("child", child, names[0], kinds[0]);
        }
        AdaptiveLadder ladder(names, store);
        ladder.startChild("child", kMonday + 60'000);
        int reached = -1;
        double largest = 0.0;
        for (int row = 1; row <= 40 && reached < 0; ++row) {
            if (ladder.nextKind() == 10u)
                reached = row;
            const double before = ladder.child().value;
            ladder.answered(answer(true, 0.5), kMonday + 60'000 * (row + 1));
            largest = std::max(largest, ladder.child().value - before);
        }
        EXPECT_GT(reached, 0);
        EXPECT_LE(reached, c.reachesHardestWithin);
        EXPECT_LE(largest, c.largestRise);
    }

    // Right twelve times, then wrong: from there on the child moves by plain steps and where all
    // its answers place it, not by the climb.
    MemoryRatingsStore store;
    AdaptiveLadder ladder(names, store);
    ladder.startChild("child");
    for (int row = 0; row < 12; ++row) {
        ladder.nextKind();
        ladder.answered(answer(true, 0.5));
    }
    ladder.nextKind();
    ladder.answered(answer(false, 0.5));
    for (int row = 0; row < 3; ++row) {
        ladder.nextKind();
        const double before = ladder.child().value;
        ladder.answered(answer(true, 0.5));
        EXPECT_LT(ladder.child().value - before, 0.5) << row;
    }
}
