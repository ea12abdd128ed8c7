#pragma once

#include "platform/Clock.h"

// The computer's clock and time zone.
class SystemClock final : public Clock {
public:
    Moment now() const override;
    // The one the program uses wherever no other clock is given.
    static const SystemClock& instance();
};
