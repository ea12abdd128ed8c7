#include "platform/SystemClock.h"

#include <chrono>
#include <ctime>

Moment SystemClock::now() const
{
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    return Moment{ms, static_cast<int>(local.tm_gmtoff / 60)};
}

std::int64_t SystemClock::elapsedMs() const
{
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
}

const SystemClock& SystemClock::instance()
{
    static const SystemClock clock;
    return clock;
}
