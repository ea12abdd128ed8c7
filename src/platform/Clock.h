#pragma once

#include "platform/Moment.h"

// The time of day, for what is kept of each exercise. Tests set it by hand.
class Clock {
public:
    virtual ~Clock() = default;
    virtual Moment now() const = 0;
};
