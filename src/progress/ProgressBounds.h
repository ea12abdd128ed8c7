#pragma once

#include "progress/ProgressRecords.h"

#include <vector>

// What play can produce, and no more: every door of the store (its writes, an old file read in)
// refuses a record outside these bounds, so that one damaged value cannot spoil the sums or the
// ladder for every child. A series is set to 1 to kMaxSeriesLength exercises (play: 10 to 30)
// of 2 to 4 colours, a unit is one to kMaxUnitLetters letters A to D, a row has up to
// fourteen answer circles, an exercise earns 0 to 2 points; no count (a row's number, a series'
// points) goes beyond ladder::kMaxAnswers; ratings as ladder::plausible() says.
namespace progress_bounds {

inline constexpr int kMaxSeriesLength = 1000;
inline constexpr int kMaxUnitLetters = 8;
// A row's circles to fill: six in today's rows, up to eight in a working row, never more than
// the fourteen of a row.
inline constexpr int kAnswerCircles = 14;
inline constexpr int kMaxExercisePoints = 2;

bool plausible(const SeriesRecord& series);
bool plausible(const ExerciseRecord& exercise);
bool plausible(const std::vector<AbilityPoint>& history);
// A value on the ladder's scale as play can bring a rating to.
bool plausibleValue(double value);

} // namespace progress_bounds
