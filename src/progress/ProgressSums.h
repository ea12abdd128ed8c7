#pragma once

#include "ladder/Rating.h"

#include <string>

// What the store answers: sums and counts made by the database, and single rows for export.

// A rating of the ladder: a value on the logistic scale, how many answers it rests on (0: never
// rated) and how many of those were wrong.
using Rating = ladder::Rating;

struct ChildSummary {
    std::string key;        // the child's name trimmed and case-folded: the same child
    std::string name;       // as last typed
    std::string lastPlayed; // ISO 8601 UTC of the last exercise; empty when none
    int exercises = 0;
    int right = 0;

    bool operator==(const ChildSummary&) const = default;
};

// One local day of one child.
struct DayTotals {
    std::string day; // ISO 8601 date
    int exercises = 0;
    int right = 0;
    double averageSeconds = 0;

    bool operator==(const DayTotals&) const = default;
};

// One pattern of one child.
struct PatternTotals {
    std::string unit;
    int colours = 0;
    int tried = 0;
    int right = 0;
    double averageSeconds = 0;

    bool operator==(const PatternTotals&) const = default;
};

struct SeriesSummary {
    std::string id;
    std::string started; // ISO 8601 UTC
    std::string ended;   // empty while unended (or when the program was stopped)
    bool finished = false;
    int colours = 0;
    int length = 0;
    bool timeLimit = false;
    int points = 0;
    int checked = 0; // exercises
    int right = 0;
    bool adaptive = false; // "vanzelf": the ladder chose the rows

    bool operator==(const SeriesSummary&) const = default;
};

struct AbilityPoint {
    std::string at; // ISO 8601 UTC
    double value = 0;

    bool operator==(const AbilityPoint&) const = default;
};

struct KindDifficulty {
    std::string kind;
    Rating rating;

    bool operator==(const KindDifficulty&) const = default;
};
