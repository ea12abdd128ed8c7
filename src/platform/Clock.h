#pragma once

#include "platform/Moment.h"

#include <cstdint>

// The time of day, for when each exercise was played, and a clock that only runs forward, for
// how long it took: setting the computer's time moves the first, never the second. Tests set
// both by hand.
class Clock {
public:
    virtual ~Clock() = default;
    virtual Moment now() const = 0;
    // Milliseconds since some fixed moment of this run; only differences mean anything.
    virtual std::int64_t elapsedMs() const = 0;
};
