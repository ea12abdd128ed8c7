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
constexpr StepRule kChildStep{3.0, 0.4, 3.0};
constexpr StepRule kKindStep{0.2, 0.0, 20.0};

constexpr int kChildKnownAfter = 20;       // known answers before a child teaches the kinds
constexpr double kKindLearnsWithin = 0.05; // of the target chance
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

void update(Rating& child, Rating& kind, Answer answer)
{
    const double expected = chanceRight(child.value, kind.value);
    const double surprise = answerWeight(answer.speed) * ((answer.right ? 1.0 : 0.0) - expected);
    const double childMove = childStep(knownAnswers(child)) * surprise;
    child.value += childMove;
    ++child.count;
    child.wrong += answer.right ? 0 : 1;

    // A kind learns only from children the ladder knows, on the kinds it chose them for. A new
    // child starts at the bottom and wins on the way up; a child whose estimate has wandered
    // past the end of the ladder gets the last kind whatever the model says. Either would pull
    // the kind the way of the child's error and stretch the ladder at its ends.
    if (knownAnswers(child) < kChildKnownAfter ||
        std::abs(expected - kTargetChance) > kKindLearnsWithin)
        return;
    kind.value -= kindStep(kind.count) * surprise;
    ++kind.count;
    kind.wrong += answer.right ? 0 : 1;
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

std::size_t chooseKind(double ability, const std::vector<Rating>& kinds, int beforeLast, int last)
{
    const int barred = beforeLast == last ? last : -1;
    std::size_t best = 0;
    double bestDistance = std::numeric_limits<double>::infinity();
    double bestDifficulty = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        if (static_cast<int>(i) == barred && kinds.size() > 1)
            continue;
        const double distance = std::abs(chanceRight(ability, kinds[i].value) - kTargetChance);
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
        ++rating.count;
        rating.wrong += answer.right ? 0 : 1;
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
