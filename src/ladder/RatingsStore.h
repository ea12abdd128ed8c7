#pragma once

#include "ladder/Rating.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

// Where the ladder's ratings are kept between runs: each kind's difficulty and each child's
// ability, with the child's history for the parent's view.
class RatingsStore {
public:
    virtual ~RatingsStore() = default;
    // The kinds' ratings as last kept, by kind name; a kind never kept is missing.
    virtual std::map<std::string, ladder::Rating> kindRatings() = 0;
    // The child's rating as last kept; nothing for a child never rated.
    virtual std::optional<ladder::Rating> childRating(const std::string& child) = 0;
    // The child's ability after each checked exercise, oldest first.
    virtual std::vector<double> abilityHistory(const std::string& child) = 0;
    // Keeps both ratings after a checked exercise. A store that cannot be written leaves them
    // as they were; the running program goes on with its own copy.
    virtual void keep(const std::string& child, const ladder::Rating& childRating,
                      const std::string& kind, const ladder::Rating& kindRating) = 0;
};

// Keeps nothing: every child is new and the kinds start from their order.
class NoRatingsStore final : public RatingsStore {
public:
    static NoRatingsStore& instance()
    {
        static NoRatingsStore store;
        return store;
    }
    std::map<std::string, ladder::Rating> kindRatings() override { return {}; }
    std::optional<ladder::Rating> childRating(const std::string&) override { return std::nullopt; }
    std::vector<double> abilityHistory(const std::string&) override { return {}; }
    void keep(const std::string&, const ladder::Rating&, const std::string&,
              const ladder::Rating&) override
    {
    }
};
