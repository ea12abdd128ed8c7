#pragma once

#include "exercise/Exercise.h"

#include <array>
#include <optional>

// Whether the choice circle 0..9 may be taken in this row.
bool offersChoice(const Exercise& exercise, int choice);

// The working row as it should have been, circle by circle, for the screen to show beside the
// child's after a wrong answer: copy takes the top row's first circles, the unit its smallest
// piece (TaskCheck.h). An abstract row is right in any new colours, so it keeps the child's own
// colours where they fit the top row's structure and takes offered colours the child did not
// use for the rest. Empty past workingLength, and everywhere for extend.
std::array<std::optional<ColourIndex>, Exercise::kCircles>
rightWorkingRow(const Exercise& exercise);
