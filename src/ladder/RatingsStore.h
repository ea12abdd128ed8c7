#pragma once

#include "ladder/Ladder.h"

#include <map>
#include <optional>
#include <string>

// Where the ladder reads the ratings kept between runs: each kind's difficulty and each child's
// ability. What the ladder learns is kept by whoever keeps the exercise it learned from, in the
// same step (see ExerciseRecord::ratings), so that a rating never runs ahead of its exercise.
class RatingsStore {
public:
    virtual ~RatingsStore() = default;
    // The kinds' ratings as last kept, by kind name; a kind never kept is missing.
    virtual std::map<std::string, ladder::Rating> kindRatings() = 0;
    // The child's rating as last kept; nothing for a child never rated.
    virtual std::optional<ladder::Rating> childRating(const std::string& child) = 0;
    // How hard the child's parent wants it; "gewoon" for a child never set.
    virtual ladder::Challenge challenge(const std::string& child) = 0;
};
