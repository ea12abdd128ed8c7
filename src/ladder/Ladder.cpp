#include "ladder/Ladder.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ladder {

namespace {
// Steps: early + (late - early) fades in as answers come, halfway after `half` answers.
struct StepRule {
    double early;
    double late;
    double half;
    double at(int answers) const
    {
        const double n = std::max(0, answers);
        return late + (early - late) * half / (half + n);
    }
};
constexpr StepRule kChildStep{3.0, 0.45, 3.0};
constexpr StepRule kKindStep{0.2, 0.0, 20.0};

constexpr int kChildKnownAfter = 20;      // known answers before a child teaches the kinds
constexpr double kKindLearnsWithin = 0.1; // of the target chance
constexpr double kReachMargin = 0.15;     // logits inside the ladder's ends
// A rating moved by step k times the weighted surprise wanders about the true place with a
// variance of about k E[w^2] / (2 E[w]); for answer weights spread evenly over 1 .. 1.3 that
// is 0.58 k.
constexpr double kSpreadPerStep = 0.58;
// A child who has only been right (or only wrong) is known to be above (or below) where the
// ladder thinks, not where: answers tell where a child is as far as they go both ways. At the
// target chance one wrong answer in four is usual, so four answers per wrong (or right) one.
constexpr int kAnswersPerOtherWay = 4;
constexpr double kSpeedBonus = 0.3;  // an answer at once counts 1.3 times one at the limit
constexpr double kKindSpacing = 0.5; // between neighbouring kinds at the start
constexpr double kFirstKind = -2.5;  // the easiest kind's starting difficulty
} // namespace

double chanceRight(double ability, double difficulty)
{
    return 1.0 / (1.0 + std::exp(difficulty - ability));
}

int knownAnswers(const Rating& child)
{
    const int otherWay = std::min(child.wrong, child.count - child.wrong);
    return std::min(child.count, kAnswersPerOtherWay * otherWay);
}

double childStep(int answers)
{
    return kChildStep.at(answers);
}

double kindStep(int answers)
{
    return kKindStep.at(answers);
}

double answerWeight(double speed)
{
    return 1.0 + kSpeedBonus * std::clamp(speed, 0.0, 1.0);
}

double ratingSpread(const Rating& child)
{
    return kSpreadPerStep * childStep(knownAnswers(child));
}

double expectedChance(const Rating& child, double difficulty)
{
    // The logistic averaged over a normal spread, by the usual probit approximation.
    constexpr double kPiOver8 = 0.39269908169872414;
    return chanceRight((child.value - difficulty) / std::sqrt(1.0 + kPiOver8 * ratingSpread(child)),
                       0.0);
}

bool withinReach(double ability, const std::vector<Rating>& kinds)
{
    if (kinds.empty())
        return false;
    const auto [easiest, hardest] =
        std::minmax_element(kinds.begin(), kinds.end(),
                            [](const Rating& a, const Rating& b) { return a.value < b.value; });
    const double toTarget = std::log(kTargetChance / (1.0 - kTargetChance));
    return ability >= easiest->value + toTarget + kReachMargin &&
           ability <= hardest->value + toTarget - kReachMargin;
}

void update(Rating& child, Rating& kind, Answer answer, bool childWithinReach)
{
    const double expected = chanceRight(child.value, kind.value);
    const double surprise = answerWeight(answer.speed) * ((answer.right ? 1.0 : 0.0) - expected);
    countAnswer(child, answer.right);
    // The step of the rating with this answer counted: the step falls when an answer goes the
    // rarer way, and taking the larger step before it would let the rarer answers (the wrong
    // ones of a child at the target) move the child further than the right ones around them.
    child.value += childStep(knownAnswers(child)) * surprise;

    // A kind learns only from children the ladder knows, on the kinds it chose them for. A new
    // child starts at the bottom and wins on the way up; a child beyond the ladder's reach gets
    // the end kinds whatever its true place, and those it reaches with an estimate too far out.
    // Either would pull the kind the way of the child's error and stretch the ladder.
    if (!childWithinReach || knownAnswers(child) < kChildKnownAfter ||
        std::abs(expected - kTargetChance) > kKindLearnsWithin)
        return;
    kind.value -= kindStep(kind.count) * surprise;
    countAnswer(kind, answer.right);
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
    // The ability at which the easiest kind is right with the target chance.
    return Rating{easiest + std::log(kTargetChance / (1.0 - kTargetChance)), 0};
}

std::size_t chooseKind(const Rating& child, const std::vector<Rating>& kinds, int beforeLast,
                       int last)
{
    const int barred = beforeLast == last ? last : -1;
    std::size_t best = 0;
    double bestDistance = std::numeric_limits<double>::infinity();
    double bestDifficulty = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        if (static_cast<int>(i) == barred && kinds.size() > 1)
            continue;
        const double distance = std::abs(expectedChance(child, kinds[i].value) - kTargetChance);
        if (distance < bestDistance ||
            (distance == bestDistance && kinds[i].value < bestDifficulty)) {
            best = i;
            bestDistance = distance;
            bestDifficulty = kinds[i].value;
        }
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
