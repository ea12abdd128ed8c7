#include "ladder/Ladder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

namespace ladder {

namespace {
// The information one answer near the target gives (p (1 - p) at three in four): a rating
// that rests on n such answers is uncertain by about 1 / (1 / u0 + n of these).
constexpr double kInformationPerAnswer = 0.1875;
// What a child's ability may move between two answers (logits squared, per answer of full
// weight): children learn, and a rating that stopped moving would not follow them.
constexpr double kChildDrift = 0.02;
// Kinds change little: only as the program's pictures or a class's children change.
constexpr double kKindDrift = 0.0002;
// Time away: a child's uncertainty grows back to a new child's in six weeks.
constexpr double kGrowthPerDay = kNewChildUncertainty / 42.0;
// A child whose recent answers surprised the ladder one way more than chance would (about
// 0.14 over ten answers near the target) is moving: its drift grows with the square of how
// many times that.
constexpr double kTrend = 12.0;
constexpr double kSurpriseByChance = 0.14;
constexpr double kMsPerDay = 86'400'000.0;

constexpr double kKnownBelow = 0.8;       // a child's uncertainty below which it teaches kinds
constexpr double kKindLearnsWithin = 0.2; // of three in four, the expected chance of the answer
constexpr double kReachMargin = 0.15;     // logits inside the ladder's ends
// At the target chance one wrong answer in four is usual, so four answers per wrong (or right)
// one count as known.
constexpr int kAnswersPerOtherWay = 4;

// With the time limit an answer at once counts fully and one at the limit this much; without
// it speed counts a little.
constexpr double kAtTheLimit = 0.25;
constexpr double kSlowUntimed = 0.85;
// A row filled in this fast: looks clicked at random, and counts this much.
constexpr double kRandomSeconds = 1.0;
constexpr double kRandomShareOfPace = 0.5;
constexpr double kRandomWeight = 0.03;
// A wrong row with fewer than this share of its circles right, filled in quicker than the
// child's own pace (or than this many seconds while the pace is not known), was clicked
// through: a child who tries gets most circles right even when the row is wrong, one who
// clicks at random about one in the number of colours.
constexpr double kFewRight = 0.25;
constexpr double kFewRightSeconds = 5.0;
// What the right circles of a wrong row are worth, per circle share. Measured in the
// simulation: 0.3 made the estimate at row 30 a little better (0.92 to 0.93) but put every
// child a kind too high (about 0.05 fewer right), as the circles of a wrong row count as a
// part right that the choice of the kind does not know of; so none.
constexpr double kPartialCredit = 0.0;

// Within this much of the nearest kind's distance to the target, kinds fit nearly equally.
constexpr double kNearlyEqualFit = 0.06;
// ... and no further from the nearest kind's difficulty than this (about three kinds): a child
// far above every kind, for whom all fit alike, still plays the hard ones.
constexpr double kVarietyReach = 1.5;
// For a child at an end (the target between the end kind and the next kind in), the end kind
// fits by this much better than it seems: there an error in the child's estimate can only move
// it inwards, to kinds too hard at the bottom and too easy at the top, so the end kind holds
// unless its neighbour fits clearly better. Measured: 0.12 rather than 0.06 with the estimate
// over the play (seeds meeting every goal: time_outs 42 to 52, random_clicks 31 to 34).
constexpr double kEndMargin = 0.12;

// The estimate over a play: a new child's prior (logits squared: the whole ladder), how much a
// row counts against the one after it (a child changes in other ways than a steady rise), and
// how fast a child may rise or fall during a play (logits per row: a gain of two kinds over
// twenty rows is about two of these). Measured in the simulation: a smaller prior pulls the
// best children down, a larger one or a weaker forgetting lets a learner trail, a steeper
// slope makes the estimate noisier.
constexpr double kNewChildPrior = 9.0;
constexpr double kPlayForgets = 0.99;
constexpr double kPlaySlope = 0.05;

constexpr double kKindSpacing = 0.5; // between neighbouring kinds at the start
constexpr double kFirstKind = -2.5;  // the easiest kind's starting difficulty

double toTarget(double chance)
{
    return std::log(chance / (1.0 - chance));
}

double fromAnswers(double start, int answers)
{
    return 1.0 / (1.0 / start + kInformationPerAnswer * std::max(0, answers));
}
} // namespace

double chanceRight(double ability, double difficulty)
{
    return 1.0 / (1.0 + std::exp(difficulty - ability));
}

double targetChance(Challenge challenge)
{
    switch (challenge) {
    case Challenge::Easy:
        return 0.9;
    case Challenge::Hard:
        return 0.6;
    case Challenge::Usual:
        break;
    }
    return kTargetChance;
}

int knownAnswers(const Rating& child)
{
    const int otherWay = std::min(child.wrong, child.count - child.wrong);
    return std::min(child.count, kAnswersPerOtherWay * otherWay);
}

// Answers that all went one way say the child is further out, not where: a rating stays as
// uncertain as its answers both ways allow.
static double knownFloor(const Rating& child)
{
    return std::min(kNewChildUncertainty, fromAnswers(kNewChildUncertainty, knownAnswers(child)));
}

double childUncertainty(const Rating& child)
{
    if (!(child.uncertainty >= 0.0) || !std::isfinite(child.uncertainty))
        return child.count == 0 ? kNewChildUncertainty
                                : std::min(kNewChildUncertainty, knownFloor(child) + kChildDrift);
    return std::clamp(child.uncertainty, knownFloor(child), kNewChildUncertainty);
}

double kindUncertainty(const Rating& kind)
{
    if (!(kind.uncertainty >= 0.0) || !std::isfinite(kind.uncertainty))
        return fromAnswers(kNewKindUncertainty, kind.count);
    return std::clamp(kind.uncertainty, 0.0, kNewKindUncertainty);
}

Rating afterTimeAway(Rating child, std::int64_t nowMs)
{
    if (child.count == 0 || child.answeredAtMs <= 0 || nowMs <= child.answeredAtMs)
        return child;
    const double days = static_cast<double>(nowMs - child.answeredAtMs) / kMsPerDay;
    child.uncertainty =
        std::min(kNewChildUncertainty, childUncertainty(child) + kGrowthPerDay * days);
    return child;
}

double expectedChance(const Rating& child, double difficulty)
{
    // The logistic averaged over a normal spread, by the usual probit approximation.
    constexpr double kPiOver8 = 0.39269908169872414;
    return chanceRight(
        (child.value - difficulty) / std::sqrt(1.0 + kPiOver8 * childUncertainty(child)), 0.0);
}

bool looksRandom(const Answer& answer, double pace)
{
    if (answer.seconds < 0.0)
        return false;
    const bool fewRight =
        !answer.right && answer.rightShare >= 0.0 && answer.rightShare < kFewRight;
    const bool quick = pace > 0.0 ? answer.seconds < pace : answer.seconds < kFewRightSeconds;
    return answer.seconds < kRandomSeconds ||
           (pace > 0.0 && answer.seconds < kRandomShareOfPace * pace) || (fewRight && quick);
}

double answerWeight(const Answer& answer, double pace)
{
    // A row the time ran out on unfinished or wrong says nothing of what the child could do; one
    // filled in right is a right answer at the limit.
    if (answer.timedOut && !answer.right)
        return 0.0;
    const double speed = answer.timedOut ? 0.0 : std::clamp(answer.speed, 0.0, 1.0);
    // The same for right and wrong answers, so that weighing them keeps the estimate of how
    // often the child is right where it was.
    double weight = answer.timeLimit ? kAtTheLimit + (1.0 - kAtTheLimit) * speed
                                     : kSlowUntimed + (1.0 - kSlowUntimed) * speed;
    if (looksRandom(answer, pace))
        weight *= kRandomWeight;
    return weight;
}

double answerScore(const Answer& answer)
{
    if (answer.right)
        return 1.0;
    return kPartialCredit * std::clamp(answer.rightShare, 0.0, 1.0);
}

bool withinReach(double ability, const std::vector<Rating>& kinds)
{
    if (kinds.empty())
        return false;
    const auto [easiest, hardest] =
        std::minmax_element(kinds.begin(), kinds.end(),
                            [](const Rating& a, const Rating& b) { return a.value < b.value; });
    const double reach = toTarget(kTargetChance);
    return ability >= easiest->value + reach + kReachMargin &&
           ability <= hardest->value + reach - kReachMargin;
}

bool knownChild(const Rating& child)
{
    return child.count > 0 && childUncertainty(child) < kKnownBelow;
}

void update(Rating& child, Rating& kind, const Answer& answer, double pace, bool childWithinReach,
            double childSurprise, std::int64_t atMs)
{
    const double weight = answerWeight(answer, pace);
    if (weight <= 0.0)
        return; // nothing learned, not even that time has passed
    const double expected = chanceRight(child.value, kind.value);
    const double surprise = answerScore(answer) - expected;
    const double information = weight * expected * (1.0 - expected);
    // Whether the child teaches the kind is judged as the child was before the answer.
    const bool teaches = childWithinReach && knownChild(child) &&
                         std::abs(expected - kTargetChance) <= kKindLearnsWithin;

    // As a Glicko rating: the step is the uncertainty with this answer's information counted.
    const double childBefore = childUncertainty(child);
    countAnswer(child, answer.right);
    // The step with the answer counted: taking the larger step from before it would let the
    // rarer answers (the wrong ones of a child at the target) move the child further than the
    // right ones around them.
    const double childAfter = std::max(1.0 / (1.0 / childBefore + information), knownFloor(child));
    child.value += childAfter * weight * surprise;
    // A child whose answers have of late gone one way more than chance allows is moving: its
    // rating grows less sure so that it follows.
    const double trend = childSurprise / kSurpriseByChance;
    child.uncertainty = std::min(
        kNewChildUncertainty, childAfter + kChildDrift * weight * (1.0 + kTrend * trend * trend));
    if (atMs > 0)
        child.answeredAtMs = atMs;

    // A kind learns only from children the ladder knows, on kinds it expected neither sure nor
    // hopeless. A new child starts at the bottom and wins on the way up; a child beyond the
    // ladder's reach gets the end kinds whatever its true place. Either would pull the kind the
    // way of the child's error and stretch the ladder.
    if (!teaches)
        return;
    const double kindAfter = 1.0 / (1.0 / kindUncertainty(kind) + information);
    kind.value -= kindAfter * weight * (surprise - childSurprise);
    kind.uncertainty = kindAfter + kKindDrift * weight;
    countAnswer(kind, answer.right);
}

Estimate playEstimate(const Rating& atStart, const std::vector<PlayedRow>& rows,
                      const std::vector<Rating>& kinds)
{
    const double n = static_cast<double>(rows.size());
    // A child never rated is anywhere on the ladder: the ladder's uncertainty for it keeps its
    // steps large on the climb, but as a prior it would pull every child towards the bottom.
    const double priorVar = atStart.count == 0 ? kNewChildPrior : childUncertainty(atStart);
    const double slopeVar = kPlaySlope * kPlaySlope;
    // The ability now (a) and its rise per row (b): the ability at row i of n was a - b (n - i).
    double a = atStart.value;
    double b = 0.0;
    double haa = 0, hab = 0, hbb = 0;
    for (int step = 0; step < 30; ++step) {
        double ga = -(a - b * n - atStart.value) / priorVar;
        double gb = n * (a - b * n - atStart.value) / priorVar - b / slopeVar;
        haa = 1.0 / priorVar;
        hab = -n / priorVar;
        hbb = n * n / priorVar + 1.0 / slopeVar;
        double recency = 1.0;
        for (std::size_t r = rows.size(); r-- > 0;) {
            const PlayedRow& row = rows[r];
            const double back = n - 1.0 - static_cast<double>(r);
            const double w = row.weight * recency;
            recency *= kPlayForgets;
            if (w <= 0.0 || row.kind >= kinds.size())
                continue;
            const double p = chanceRight(a - b * back, kinds[row.kind].value);
            const double info = w * p * (1.0 - p);
            ga += w * (row.score - p);
            gb -= w * (row.score - p) * back;
            haa += info;
            hab -= info * back;
            hbb += info * back * back;
        }
        // Newton's step on the concave log posterior, (da, db) = H^-1 g with H its negative
        // Hessian; kept short while far from the top.
        const double det = haa * hbb - hab * hab;
        double da = (hbb * ga - hab * gb) / det;
        double db = (haa * gb - hab * ga) / det;
        const double largest = std::max(std::abs(da), std::abs(db) * n);
        if (largest > 1.0) {
            da /= largest;
            db /= largest;
        }
        a += da;
        b += db;
        if (std::abs(da) < 1e-6 && std::abs(db) < 1e-8)
            break;
    }
    const double det = haa * hbb - hab * hab;
    return Estimate{a, hbb / det, b};
}

std::vector<Rating> startingKinds(std::size_t count)
{
    std::vector<Rating> kinds(count);
    for (std::size_t i = 0; i < count; ++i)
        kinds[i].value = kFirstKind + kKindSpacing * static_cast<double>(i);
    return kinds;
}

Rating newChild(const std::vector<Rating>& kinds)
{
    double easiest = kFirstKind;
    if (!kinds.empty())
        easiest =
            std::min_element(kinds.begin(), kinds.end(), [](const Rating& a, const Rating& b) {
                return a.value < b.value;
            })->value;
    Rating child;
    child.value = easiest + toTarget(kTargetChance);
    return child;
}

// How far a kind's chance lies from the target, in chance near it. Too easy kinds count by
// their chance, so that for a child above every kind all of them fit nearly alike and it meets
// them in turn; too hard ones by their logit, so that for a child below every kind the easiest
// stays the best by far.
static double misfit(double chance, double target)
{
    if (chance >= target)
        return chance - target;
    const double logit = std::log(std::max(chance, 1e-12) / (1.0 - chance));
    return (toTarget(target) - logit) * target * (1.0 - target);
}

std::size_t chooseKind(const Rating& child, const std::vector<Rating>& kinds,
                       const std::vector<int>& played, double target)
{
    if (kinds.empty())
        return 0;
    const std::size_t n = played.size();
    const int barred = n >= 2 && played[n - 1] == played[n - 2] ? played[n - 1] : -1;
    // When each kind was last given: its place in played, -1 when never.
    std::vector<long> lastPlayed(kinds.size(), -1);
    for (std::size_t i = 0; i < n; ++i)
        if (played[i] >= 0 && static_cast<std::size_t>(played[i]) < kinds.size())
            lastPlayed[static_cast<std::size_t>(played[i])] = static_cast<long>(i);

    std::vector<std::size_t> order(kinds.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return kinds[a].value < kinds[b].value; });
    // The chance as the child's answers both ways place it: the drift that keeps its steps large
    // (so that it follows a child who learns) is no doubt about where it stands, and reckoning
    // with it would give every child kinds a little too easy.
    Rating placed = child;
    placed.uncertainty = knownFloor(child);
    const std::size_t easiest = order.front();
    const std::size_t hardest = order.back();
    // The target between the end kind and the next one in: a child beyond an end plays the kinds
    // near it in turn, as all fit it alike.
    const auto between = [&](std::size_t end, std::size_t next) {
        const double atEnd = expectedChance(placed, kinds[end].value);
        const double atNext = expectedChance(placed, kinds[next].value);
        return std::min(atEnd, atNext) <= target && target <= std::max(atEnd, atNext);
    };
    const bool atBottom = order.size() > 1 && between(easiest, order[1]);
    const bool atTop = order.size() > 1 && between(hardest, order[order.size() - 2]);
    std::vector<double> distance(kinds.size());
    double nearest = std::numeric_limits<double>::infinity();
    double nearestDifficulty = 0.0;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        distance[i] = misfit(expectedChance(placed, kinds[i].value), target);
        if ((i == easiest && atBottom) || (i == hardest && atTop))
            distance[i] = std::max(0.0, distance[i] - kEndMargin);
        if ((static_cast<int>(i) != barred || kinds.size() == 1) && distance[i] < nearest) {
            nearest = distance[i];
            nearestDifficulty = kinds[i].value;
        }
    }
    std::size_t best = kinds.size();
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        if ((static_cast<int>(i) == barred && kinds.size() > 1) ||
            distance[i] > nearest + kNearlyEqualFit ||
            std::abs(kinds[i].value - nearestDifficulty) > kVarietyReach)
            continue;
        if (best == kinds.size()) {
            best = i;
            continue;
        }
        const auto key = [&](std::size_t k) {
            return std::tuple(lastPlayed[k], distance[k], kinds[k].value);
        };
        if (key(i) < key(best))
            best = i;
    }
    return best;
}

std::optional<Rating> difficultyFrom(const std::vector<KnownAnswer>& answers)
{
    Rating rating;
    double meanAbility = 0.0;
    for (const KnownAnswer& answer : answers) {
        countAnswer(rating, answer.right);
        meanAbility += answer.ability;
    }
    if (rating.wrong == 0 || rating.wrong == rating.count)
        return std::nullopt;
    // Newton's steps on the sum of surprises, which falls steadily as the difficulty rises.
    double d = meanAbility / rating.count;
    for (int step = 0; step < 100; ++step) {
        double surprise = 0.0;
        double slope = 0.0;
        for (const KnownAnswer& answer : answers) {
            const double p = chanceRight(answer.ability, d);
            surprise += (answer.right ? 1.0 : 0.0) - p;
            slope += p * (1.0 - p);
        }
        // More right than expected: the kind is easier than d.
        const double move = std::clamp(surprise / slope, -1.0, 1.0);
        d -= move;
        if (std::abs(move) < 1e-9)
            break;
    }
    rating.value = d;
    return rating;
}

} // namespace ladder
