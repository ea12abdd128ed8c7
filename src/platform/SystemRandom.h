#pragma once

#include "platform/RandomSource.h"

#include <random>

// Seeded once from the operating system's entropy and a high-resolution clock.
class SystemRandom final : public RandomSource {
public:
    SystemRandom();
    double next() override;

private:
    std::mt19937_64 m_engine;
    std::uniform_real_distribution<double> m_uniform{0.0, 1.0};
};
