#pragma once

#include "scores/ScoreEntry.h"

#include <array>
#include <cassert>

// The top-10 table: slots 1 to 10, slot 1 the best. Starts with empty names and zeros.
class ScoreTable {
public:
    static constexpr int kSlots = 10;

    ScoreEntry& slot(int k)
    {
        assert(k >= 1 && k <= kSlots);
        return m_slots[static_cast<std::size_t>(k - 1)];
    }
    const ScoreEntry& slot(int k) const
    {
        assert(k >= 1 && k <= kSlots);
        return m_slots[static_cast<std::size_t>(k - 1)];
    }

    friend bool operator==(const ScoreTable&, const ScoreTable&) = default;

private:
    std::array<ScoreEntry, kSlots> m_slots{};
};
