#pragma once

#include "platform/Moment.h"
#include "progress/ProgressSums.h"
#include "progress/ProgressWords.h"

#include <optional>
#include <string>
#include <vector>

class ProgressStore;

// What the printed page of one child says, in a parent's words: what the child can do now,
// how it grew month by month, what is still hard and how the last series went.
struct ChildReport {
    std::string name;
    std::string madeOn; // "04-01-2027"
    // "maakt A A B B verder", the unit it is about (drawn in colour; empty when too little was
    // played to say) and how that was found (by the ladder or by the patterns).
    std::string level;
    std::string levelUnit;
    std::string levelBasis;
    // "Deze week: 34 rijen, 26 goed; nieuw: A B C."
    std::string week;
    // One line of words on the growth, and the months behind it, oldest first.
    std::string growth;
    std::vector<DayTotals> months;
    // The hardest patterns (least share right, tried more than once), at most three.
    std::vector<PatternTotals> hard;
    // The last series, newest first, at most five.
    std::vector<SeriesSummary> lastSeries;
};

// The report as the store has it now; nothing when it cannot be read.
std::optional<ChildReport> makeChildReport(ProgressStore& store, const ChildSummary& child,
                                           const Moment& now);
