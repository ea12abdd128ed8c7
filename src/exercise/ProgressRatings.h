#pragma once

#include "ladder/RatingsStore.h"
#include "progress/ProgressStore.h"

#include <cmath>

// The ladder's ratings as the progress store keeps them. A read that fails gives what a new
// child or kind starts from: play goes on, and nothing is written but what the ladder learns.
class ProgressRatings final : public RatingsStore {
public:
    explicit ProgressRatings(ProgressStore& store) : m_store(store) {}

    std::map<std::string, ladder::Rating> kindRatings() override
    {
        std::map<std::string, ladder::Rating> kinds;
        if (const auto kept = m_store.difficulties())
            for (const KindDifficulty& kind : *kept)
                if (kind.rating.count > 0 && std::isfinite(kind.rating.value))
                    kinds[kind.kind] = kind.rating;
        return kinds;
    }

    std::optional<ladder::Rating> childRating(const std::string& child) override
    {
        const auto kept = m_store.ability(child);
        if (!kept || kept->count == 0)
            return std::nullopt;
        return *kept;
    }

    ladder::Challenge challenge(const std::string& child) override
    {
        return m_store.challenge(child).value_or(ladder::Challenge::Usual);
    }

private:
    ProgressStore& m_store;
};
