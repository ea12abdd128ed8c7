/*
 * Tells whether a series, an exercise or an ability history lies within what play can produce. The
 * checks only answer yes or no; a value out of range is not corrected.
 */
#include "progress/ProgressBounds.h"

#include <algorithm>
#include <cmath>

namespace progress_bounds {

bool plausibleValue(double value)
{
    // The limit holds on both sides of zero; NaN and the infinities fail.
    return std::isfinite(value) && std::abs(value) <= ladder::kMaxRatingValue;
}

bool plausible(const SeriesRecord& series)
{
    const SeriesSettings& s = series.settings;
    return !series.id.empty() && s.colours >= 2 && s.colours <= 4 && s.exercises >= 1 &&
           s.exercises <= kMaxSeriesLength && series.points >= 0 &&
           series.points <= ladder::kMaxAnswers;
}

bool plausible(const ExerciseRecord& e)
{
    // "ABAC" passes; "abac", "ABE" and an empty unit do not.
    const bool unitOk =
        !e.unit.empty() && e.unit.size() <= static_cast<std::size_t>(kMaxUnitLetters) &&
        std::all_of(e.unit.begin(), e.unit.end(), [](char c) { return c >= 'A' && c <= 'D'; });
    // An exercise without ratings passes, but ratings that are there must be sound in every part.
    const bool ratingsOk =
        !e.ratings ||
        (ladder::plausible(e.ratings->ability) && ladder::plausible(e.ratings->difficulty) &&
         !e.ratings->kind.empty() && plausibleValue(e.ratings->abilityBefore));
    // A row may have a single colour, where a series needs at least two. Corrections and duration
    // have no upper limit.
    return !e.id.empty() && unitOk && ratingsOk && e.number >= 1 &&
           e.number <= ladder::kMaxAnswers && e.colours >= 1 && e.colours <= 4 &&
           e.rightCircles >= 0 && e.rightCircles <= kAnswerCircles && e.corrections >= 0 &&
           e.durationMs >= 0 && e.points >= 0 && e.points <= kMaxExercisePoints;
}

bool plausible(const std::vector<AbilityPoint>& history)
{
    // An empty history passes.
    return std::all_of(history.begin(), history.end(),
                       [](const AbilityPoint& point) { return plausibleValue(point.value); });
}

} // namespace progress_bounds
