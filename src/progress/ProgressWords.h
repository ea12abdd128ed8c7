#pragma once

#include "progress/ProgressSums.h"

#include <optional>
#include <string>
#include <vector>

// The parent's view and report in a parent's words: what the child can do now and what changed
// this week.

// A pattern's unit as a parent reads it: "A A B B".
std::string spacedUnit(const std::string& unit);

// A kind of the ladder in words, by its task: "maakt A B C verder", "doet A B na". A name the
// program does not know is a unit to go on with, as every kind was before the tasks came.
std::string kindInWords(const std::string& kind);
// A kind as the plots name it, short: "A B C", "A B na", "stukje A B".
std::string kindLabel(const std::string& kind);
// A pattern played, named as short, by its task: "A B C", "A B na".
std::string patternLabel(const PatternTotals& pattern);
// The unit a kind's rows repeat ("nadoen/AB/4": "AB").
std::string unitOfKind(const std::string& kind);

// What the child can do now: the words, and the kind or pattern they are about (its unit is
// drawn beside them).
struct ChildLevel {
    std::string words; // "maakt A A B B verder"; "oefent nog met A B"
    std::string unit;  // "AABB"
    bool byLadder = false;
};

// From the ladder where the child was rated (the hardest kind right at least three times in
// four), else from the patterns played (the hardest with three in four right in three tries or
// more); nothing when too little was played to say.
std::optional<ChildLevel> childLevel(const std::optional<Rating>& ability,
                                     const std::vector<KindDifficulty>& kinds,
                                     const std::vector<PatternTotals>& patterns);
// The same, the words only (empty when nothing can be said).
std::string levelInWords(const std::optional<Rating>& ability,
                         const std::vector<KindDifficulty>& kinds,
                         const std::vector<PatternTotals>& patterns);
// The hardest kind this ability makes right three times in four; empty when none.
std::string hardestKindWithin(double ability, std::vector<KindDifficulty> kinds);

// "Deze week: 34 rijen, 26 goed; nieuw: A B C." from the week's days and patterns (the last
// seven days) and the patterns of all time: a pattern (its task and unit) is new when every try
// of it was this week.
std::string weekInWords(const std::vector<DayTotals>& weekDays,
                        const std::vector<PatternTotals>& weekPatterns,
                        const std::vector<PatternTotals>& allPatterns);
