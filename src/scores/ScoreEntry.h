#pragma once

#include <cstdint>
#include <string>

// Scores and levels are whole numbers. The program's own fit in a few digits; a score file
// from elsewhere may hold larger ones, which are kept as they are.
using ScoreNumber = std::int64_t;

// One slot of the top-10 table.
struct ScoreEntry {
    std::string name; // UTF-8
    ScoreNumber score = 0;
    ScoreNumber level = 0;

    friend bool operator==(const ScoreEntry&, const ScoreEntry&) = default;
};
