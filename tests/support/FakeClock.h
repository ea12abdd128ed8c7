#pragma once

#include "platform/Clock.h"

// A clock that stands still until a test moves it. Time passing moves both the time of day
// and the monotonic clock; setting the time of day moves only the first, as a user or a time
// server setting the computer's clock does.
class FakeClock final : public Clock {
public:
    explicit FakeClock(Moment start = {}) : m_now(start) {}
    Moment now() const override { return m_now; }
    std::int64_t elapsedMs() const override { return m_elapsedMs; }
    void advanceMs(std::int64_t ms)
    {
        m_now.utcMs += ms;
        m_elapsedMs += ms;
    }
    void set(Moment moment) { m_now = moment; }

private:
    Moment m_now;
    std::int64_t m_elapsedMs = 0;
};
