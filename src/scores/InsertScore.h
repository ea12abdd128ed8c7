#pragma once

#include "scores/ScoreTable.h"

#include <optional>

// Enters PlayerName with the given score and level into the table when the score is strictly
// greater than that of slot 10; it goes below every equal score. An empty PlayerName is first
// set to "vriendje" (the global itself, so it stays so).
// Returns the slot taken (InsertPosition), or nothing when the table is unchanged.
std::optional<int> InsertScore(ScoreTable& table, double score, double level);
