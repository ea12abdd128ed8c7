#include "platform/SystemRandom.h"

#include <chrono>

SystemRandom::SystemRandom()
{
    std::random_device device;
    const auto now = static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
    std::seed_seq seed{static_cast<std::uint64_t>(device()), now, now >> 32};
    m_engine.seed(seed);
}

double SystemRandom::next()
{
    const double r = m_uniform(m_engine);
    return r < 1.0 ? r : 0.0;
}
