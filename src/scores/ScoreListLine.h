#pragma once

#include "scores/ScoreTable.h"

#include <string>
#include <vector>

// The line of the scores list for slot k (1 to 10): "k. " (or "10."), the name padded to 25
// characters, two spaces, the score, four spaces, the level.
std::string scoreListLine(const ScoreTable& table, int k);
// The ten lines, slot 1 first.
std::vector<std::string> scoreListLines(const ScoreTable& table);
