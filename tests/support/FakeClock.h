#pragma once

#include "platform/Clock.h"

// A clock that stands still until a test moves it.
class FakeClock final : public Clock {
public:
    explicit FakeClock(Moment start = {}) : m_now(start) {}
    Moment now() const override { return m_now; }
    void advanceMs(std::int64_t ms) { m_now.utcMs += ms; }
    void set(Moment moment) { m_now = moment; }

private:
    Moment m_now;
};
