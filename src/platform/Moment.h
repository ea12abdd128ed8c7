#pragma once

#include <cstdint>
#include <string>

// A moment as the computer's clock gave it: UTC, and how far the local time was ahead of UTC
// then, so that the local day stays the day the child played, whatever the time zone later.
struct Moment {
    std::int64_t utcMs = 0; // milliseconds since 1970-01-01T00:00:00Z
    int utcOffsetMinutes = 0;

    bool operator==(const Moment&) const = default;
};

// ISO 8601 in UTC with milliseconds: "2026-12-16T10:31:05.123Z". Sorts as text in time order.
std::string isoUtc(const Moment& moment);
// The local calendar day, ISO 8601: "2026-12-16".
std::string localDay(const Moment& moment);
// The local day `days` days before (or after, when negative) the moment's local day.
std::string localDayBefore(const Moment& moment, int days);
