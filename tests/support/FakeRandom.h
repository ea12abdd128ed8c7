#pragma once

#include "platform/RandomSource.h"

#include <cstddef>
#include <vector>

// Hands out the given numbers in turn, over and over.
class FakeRandom final : public RandomSource {
public:
    explicit FakeRandom(std::vector<double> values) : m_values(std::move(values)) {}
    double next() override
    {
        const double r = m_values[m_index % m_values.size()];
        ++m_index;
        return r;
    }

private:
    std::vector<double> m_values;
    std::size_t m_index = 0;
};
