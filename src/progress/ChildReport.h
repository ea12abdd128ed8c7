#pragma once

#include "platform/Moment.h"
#include "progress/ProgressSums.h"

#include <optional>
#include <string>
#include <vector>

class ProgressStore;

// What the printed page of one child says, in a parent's words: what the child can do now,
// how it grew month by month, what is still hard and how the last series went.
struct ChildReport {
    std::string name;
    std::string madeOn; // "04-01-2027"
    // "maakt A A B B verder"; how that was found (by the ladder or by the patterns).
    std::string level;
    std::string levelBasis;
    // One line of words on the growth, and the months behind it, oldest first.
    std::string growth;
    std::vector<DayTotals> months;
    // The hardest patterns (least share right, tried more than once), at most three.
    std::vector<PatternTotals> hard;
    // The last series, newest first, at most five.
    std::vector<SeriesSummary> lastSeries;
};

// A pattern's unit as a parent reads it: "A A B B".
std::string spacedUnit(const std::string& unit);

// What the child can do now. From the ladder where the child was rated (the hardest kind right
// at least three times in four), else from the patterns played (the hardest with three in
// four right in three tries or more); empty when too little was played to say.
std::string levelInWords(const std::optional<Rating>& ability,
                         const std::vector<KindDifficulty>& kinds,
                         const std::vector<PatternTotals>& patterns);

// The report as the store has it now; nothing when it cannot be read.
std::optional<ChildReport> makeChildReport(ProgressStore& store, const ChildSummary& child,
                                           const Moment& now);
