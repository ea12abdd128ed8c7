#pragma once

#include "platform/Clock.h"

// The computer's clock and time zone, and its monotonic clock for durations.
class SystemClock final : public Clock {
public:
    Moment now() const override;
    std::int64_t elapsedMs() const override;
    // The one the program uses wherever no other clock is given.
    static const SystemClock& instance();
};
