#include "platform/Moment.h"

#include <cstdio>

namespace {
constexpr std::int64_t kMsPerDay = 86'400'000;

struct CivilDay {
    std::int64_t year;
    unsigned month;
    unsigned day;
};

// Days since 1970-01-01 to a Gregorian date (H. Hinnant's days_from_civil, inverted).
CivilDay civilFromDays(std::int64_t z)
{
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {y + (m <= 2), m, d};
}

std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

std::string dayText(std::int64_t days)
{
    const CivilDay c = civilFromDays(days);
    char text[32];
    std::snprintf(text, sizeof text, "%04lld-%02u-%02u", static_cast<long long>(c.year), c.month,
                  c.day);
    return text;
}

std::int64_t localDays(const Moment& moment)
{
    return floorDiv(moment.utcMs + std::int64_t{moment.utcOffsetMinutes} * 60'000, kMsPerDay);
}
} // namespace

std::string isoUtc(const Moment& moment)
{
    const std::int64_t days = floorDiv(moment.utcMs, kMsPerDay);
    const std::int64_t msOfDay = moment.utcMs - days * kMsPerDay;
    char text[48];
    std::snprintf(text, sizeof text, "%sT%02d:%02d:%02d.%03dZ", dayText(days).c_str(),
                  static_cast<int>(msOfDay / 3'600'000), static_cast<int>(msOfDay / 60'000 % 60),
                  static_cast<int>(msOfDay / 1000 % 60), static_cast<int>(msOfDay % 1000));
    return text;
}

std::string localDay(const Moment& moment)
{
    return dayText(localDays(moment));
}

std::string localDayBefore(const Moment& moment, int days)
{
    return dayText(localDays(moment) - days);
}
