#pragma once

#include <string>

// One slot of the top-10 table. Score and Level are whole numbers in practice, but the file
// format allows fractions, so they are kept as doubles.
struct ScoreEntry {
    std::string Name; // UTF-8
    double Score = 0;
    double Level = 0;

    friend bool operator==(const ScoreEntry&, const ScoreEntry&) = default;
};
