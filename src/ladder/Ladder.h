#pragma once

#include "ladder/Rating.h"

#include <cstddef>
#include <optional>
#include <vector>

// An Elo-style ladder: the child's ability and each kind's difficulty on one logistic scale,
// both moved after every checked answer by how surprising it was, and the next kind chosen so
// that the child is right about three times in four. Plain arithmetic, so that the simulation
// in bench/ runs exactly this code.
namespace ladder {

// The chance of a right answer the model gives a child of this ability on a kind of this
// difficulty.
double chanceRight(double ability, double difficulty);

// The chance the next kind is chosen for.
inline constexpr double kTargetChance = 0.75;

// The step of a rating that rests on this many answers: large while little is known, smaller
// later, never zero, so that a child who learns is followed.
double childStep(int answers);
// The answers a child's ability rests on for its step: those that went both ways.
int knownAnswers(const Rating& child);
double kindStep(int answers);

// How far (as a variance, in logits squared) a child's true ability may lie from its rating:
// a rating moved by steps of this size wanders about the true place by about that much.
double ratingSpread(const Rating& child);
// The chance of a right answer for a child known only as well as its rating, on a kind of this
// difficulty: the model's chance averaged over where the child may truly be. Less sure than
// chanceRight, i.e. nearer one half.
double expectedChance(const Rating& child, double difficulty);

// A checked answer. speed is 1 for an answer given at once, falling to 0 at the time limit (or
// at the slow end when there is none); a row the time ran out on has speed 0, right or wrong.
struct Answer {
    bool right = false;
    double speed = 0.0;
};

// How much an answer counts: a quick one a little more, right or wrong.
double answerWeight(double speed);

// Whether a child rated here stands within the ladder's reach: between the abilities at which
// its easiest and its hardest kind are right with the target chance, a little inside. The
// ladder gives a child beyond an end the end kinds whatever its true place, so such a child's
// answers say more about its own error than about the kinds.
bool withinReach(double ability, const std::vector<Rating>& kinds);

// Moves the child's rating by the weighted surprise of the answer, and the kind's the other way
// when the child may teach the kinds (known to the ladder, within its reach, and given a kind
// the model expected near the target chance).
void update(Rating& child, Rating& kind, Answer answer, bool childWithinReach);

// Where the kinds start, in their listed order from the easiest: evenly spaced.
std::vector<Rating> startingKinds(std::size_t count);

// A child never seen before: at the easiest kind, where the model gives the target chance.
Rating newChild(const std::vector<Rating>& kinds);

// The kind whose expected chance for this child is nearest the target, leaving out the kind
// given twice just before (never the same kind three times in a row). beforeLast and last are
// the kinds of the last two exercises, -1 where there was none. Ties go to the easier kind.
std::size_t chooseKind(const Rating& child, const std::vector<Rating>& kinds, int beforeLast,
                       int last);

// A kind's difficulty learned from many answers at once, e.g. from a whole class: the value at
// which the model expects as many right answers as there were, given the ability each child
// had as it answered. Nothing when the answers cannot tell (none, or all one way).
struct KnownAnswer {
    double ability = 0.0;
    bool right = false;
};
std::optional<Rating> difficultyFrom(const std::vector<KnownAnswer>& answers);

} // namespace ladder
