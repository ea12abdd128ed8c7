#pragma once

#include "scores/ScoreTable.h"

#include <optional>
#include <string>

// Enters the player with the given score and level into the table when the score is strictly
// greater than that of slot 10; it goes below every equal score.
// Returns the slot taken (InsertPosition), or nothing when the table is unchanged.
std::optional<int> insertScore(ScoreTable& table, const std::string& playerName, ScoreNumber score,
                               ScoreNumber level);
