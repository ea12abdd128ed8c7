#include "progress/ProgressFigures.h"

#include "progress/ProgressColumns.h"

#include <cmath>
#include <cstdio>

std::string firstDayOf(ProgressPeriod period, const Moment& now)
{
    switch (period) {
    case ProgressPeriod::Week:
        return localDayBefore(now, 6);
    case ProgressPeriod::Month:
        return localDayBefore(now, 29);
    case ProgressPeriod::All:
        break;
    }
    return {};
}

namespace figures {
std::string share(int right, int tried)
{
    if (tried <= 0)
        return "-";
    return std::to_string(static_cast<int>(std::floor(100.0 * right / tried + 0.5))) + "%";
}

std::string seconds(double value)
{
    const long tenths = std::lround(value * 10);
    return std::to_string(tenths / 10) + "," + std::to_string(tenths % 10);
}

std::string rating(double value)
{
    const long tenths = std::lround(value * 10);
    return (tenths < 0 ? "-" : "") + seconds(std::abs(static_cast<double>(tenths)) / 10);
}

std::string day(const std::string& isoDay)
{
    if (isoDay.size() < 10)
        return isoDay;
    return isoDay.substr(8, 2) + "-" + isoDay.substr(5, 2) + "-" + isoDay.substr(0, 4);
}

std::string seriesEnd(bool finished, bool ended)
{
    return finished ? "af" : ended ? "afgebroken" : "bezig";
}

std::string seriesSettings(int colours, bool adaptive, bool timeLimit, ladder::Challenge challenge)
{
    // In "vanzelf" the ladder chose the rows: the colours it began with say nothing, how hard
    // it was set does.
    std::string out = adaptive ? "vanzelf, " + std::string(challengeWord(challenge))
                               : std::to_string(colours) + " kleuren";
    return timeLimit ? out + ", 15 seconden" : out;
}
} // namespace figures
