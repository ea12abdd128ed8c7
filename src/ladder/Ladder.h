#pragma once

#include "ladder/Rating.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// An Elo-style ladder: the child's ability and each kind's difficulty on one logistic scale,
// both moved after every checked answer by how surprising it was, each by a step that follows
// how uncertain its rating is (large while little is known or after a long time away), and the
// next kind chosen so that the child is right about as often as the setting asks. Plain
// arithmetic, so that the simulation in bench/ runs exactly this code.
namespace ladder {

// The chance of a right answer the model gives a child of this ability on a kind of this
// difficulty.
double chanceRight(double ability, double difficulty);

// How hard the parent wants it: the chance of a right answer the next kind is chosen for.
enum class Challenge { Easy, Usual, Hard };
double targetChance(Challenge challenge);
// The default ("gewoon").
inline constexpr double kTargetChance = 0.75;

// The uncertainty of a rating never moved: a new child's and a new kind's.
inline constexpr double kNewChildUncertainty = 2.0;
inline constexpr double kNewKindUncertainty = 0.5;

// The answers a child's ability rests on for its uncertainty: those that went both ways. A
// child who has only been right is known to be above where the ladder thinks, not where.
int knownAnswers(const Rating& child);
// The child's uncertainty as the ladder uses it: never below what its answers both ways allow.
double childUncertainty(const Rating& child);
double kindUncertainty(const Rating& kind);
// The child's rating as it stands at nowMs: the longer away, the more uncertain (up to a new
// child's), so that a child back after weeks is followed quickly.
Rating afterTimeAway(Rating child, std::int64_t nowMs);

// The chance of a right answer for a child known only as well as its rating, on a kind of this
// difficulty: the model's chance averaged over where the child may truly be. Less sure than
// chanceRight, i.e. nearer one half.
double expectedChance(const Rating& child, double difficulty);

// A checked answer as the rules saw it: right as the screen judged it, also when the time ran
// out on a row filled in right.
struct Answer {
    bool right = false;
    // 1 for an answer given at once, falling to 0 at the time limit (or at the slow end when
    // there is none); 0 for a row the time ran out on.
    double speed = 0.0;
    bool timeLimit = false;
    bool timedOut = false;
    // How long the row took, in seconds; negative when not known.
    double seconds = -1.0;
    // The share of the circles to fill that were right; negative when not known.
    double rightShare = -1.0;
};

// Whether the row looks clicked at random: filled in under a second, or in far less than the
// child's own pace (seconds per row; 0 while not known), or wrong with hardly a circle right
// and quicker than that pace.
bool looksRandom(const Answer& answer, double pace);

// How much an answer counts. A row the time ran out on tells nothing unless it was filled in
// right: then it is a right answer at the limit. With the time limit, speed counts as
// high stakes: a right answer at once counts most, one at the limit little; without it a
// quick answer counts a little more. A row that looks clicked at random counts little.
double answerWeight(const Answer& answer, double pace);
// The answer as a score from 0 to 1: 1 when right; a wrong row with some circles right gets
// a little for them.
double answerScore(const Answer& answer);

// Whether a child rated here stands within the ladder's reach: between the abilities at which
// its easiest and its hardest kind are right three times in four, a little inside. The ladder
// gives a child beyond an end the end kinds whatever its true place, so such a child's answers
// say more about its own error than about the kinds.
bool withinReach(double ability, const std::vector<Rating>& kinds);
// Whether the child is known well enough to teach the kinds (also a whole class's).
bool knownChild(const Rating& child);

// Moves the child's rating by the weighted surprise of the answer, and the kind's the other way
// when the child may teach the kinds (known to the ladder, within its reach, and given a kind
// the model expected neither sure nor hopeless). childSurprise is how surprising the child's
// recent answers were on the whole (see Surprises): a kind learns only from how much more
// surprising its answer was, so that a child the ladder trails, as it does a child who learns,
// does not drag every kind its way. atMs is when it was answered.
void update(Rating& child, Rating& kind, const Answer& answer, double pace, bool childWithinReach,
            double childSurprise = 0.0, std::int64_t atMs = 0);

// One answered row of a play, as the child's estimate over the play remembers it.
struct PlayedRow {
    std::size_t kind = 0; // by its place in the kinds
    double score = 0.0;   // answerScore
    double weight = 0.0;  // answerWeight
};

// Where the child stands after the rows of this play, and how sure that is.
struct Estimate {
    double value = 0.0;
    double uncertainty = 0.0;
    double slope = 0.0; // logits per row the child has been moving by during the play
};

// The child's ability re-estimated from all the rows of this play at once: the most likely
// place given its rating at the start of the play (as the prior), every row's answer on its
// kind as the kinds stand now, each weighted as it counted, older rows a little less, and a
// steady rise or fall during the play (a child who learns as it plays). One step per answer,
// as update takes, is noisy and trails a child who learns; this is neither.
Estimate playEstimate(const Rating& atStart, const std::vector<PlayedRow>& rows,
                      const std::vector<Rating>& kinds);

// Where the kinds start, in their listed order from the easiest: evenly spaced.
std::vector<Rating> startingKinds(std::size_t count);

// A child never seen before: at the easiest kind, where the model gives three in four right.
Rating newChild(const std::vector<Rating>& kinds);

// The next kind for this child, by its place in kinds. played holds the kinds given so far,
// oldest first. Never the same kind three times in a row; among the kinds whose expected
// chance is nearly as near the target as the nearest, the one played least recently (never
// played first), then the nearer, then the easier. The fit is judged where the child's answers
// both ways place it, and the easiest and the hardest kind hold against a neighbour that fits
// only a little better.
std::size_t chooseKind(const Rating& child, const std::vector<Rating>& kinds,
                       const std::vector<int>& played, double target = kTargetChance);

// A kind's difficulty learned from many answers at once, e.g. from a whole class: the value at
// which the model expects as many right answers as there were, given the ability each child
// had as it answered. Nothing when the answers cannot tell (none, or all one way).
struct KnownAnswer {
    double ability = 0.0;
    bool right = false;
};
std::optional<Rating> difficultyFrom(const std::vector<KnownAnswer>& answers);

} // namespace ladder
