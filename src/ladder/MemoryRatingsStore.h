#pragma once

#include "ladder/RatingsStore.h"

// Keeps the ratings for as long as it lives: for the simulation.
class MemoryRatingsStore final : public RatingsStore {
public:
    std::map<std::string, ladder::Rating> kindRatings() override { return m_kinds; }
    std::optional<ladder::Rating> childRating(const std::string& child) override
    {
        const auto found = m_children.find(child);
        if (found == m_children.end())
            return std::nullopt;
        return found->second;
    }
    ladder::Challenge challenge(const std::string& child) override
    {
        const auto found = m_challenges.find(child);
        return found == m_challenges.end() ? ladder::Challenge::Usual : found->second;
    }
    void setChallenge(const std::string& child, ladder::Challenge challenge)
    {
        m_challenges[child] = challenge;
    }
    void keep(const std::string& child, const ladder::Rating& childRating, const std::string& kind,
              const ladder::Rating& kindRating)
    {
        m_children[child] = childRating;
        m_kinds[kind] = kindRating;
    }

private:
    std::map<std::string, ladder::Rating> m_kinds;
    std::map<std::string, ladder::Rating> m_children;
    std::map<std::string, ladder::Challenge> m_challenges;
};
