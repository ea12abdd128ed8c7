/*
 * Counts wrong answers in a row and turns the count into a moment on the clock before which
 * msLeft() stays above zero.
 */
#include "progress/ParentGateWait.h"

#include "platform/Clock.h"

#include <algorithm>

namespace {
constexpr int kFirstDelayMs = 2000;
constexpr int kLongestDelayMs = 60000;
} // namespace

ParentGateWait::ParentGateWait(const Clock& clock) : m_clock(clock) {}

int ParentGateWait::delayMs(int wrongAnswers)
{
    if (wrongAnswers <= 0)
        return 0;
    std::int64_t delay = kFirstDelayMs;
    // Stops doubling once past the limit, so a high count cannot overflow: 5 wrong answers give
    // 32000, 6 give 64000, cut to 60000.
    for (int i = 1; i < wrongAnswers && delay < kLongestDelayMs; ++i)
        delay *= 2;
    return static_cast<int>(std::min<std::int64_t>(delay, kLongestDelayMs));
}

int ParentGateWait::msLeft() const
{
    const std::int64_t left = m_openAtMs - m_clock.elapsedMs();
    return m_wrong == 0 || left <= 0 ? 0 : static_cast<int>(left);
}

void ParentGateWait::wrongAnswer()
{
    ++m_wrong;
    m_openAtMs = m_clock.elapsedMs() + delayMs(m_wrong);
}

void ParentGateWait::passed()
{
    m_wrong = 0;
    m_openAtMs = 0;
}
