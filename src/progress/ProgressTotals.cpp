/*
 * Adds days up into weeks or months and names each total by the first day of its step.
 * firstDayOfStep() gives that name, by which totalsPer() tells where one total ends and the next
 * begins.
 */
#include "progress/ProgressTotals.h"

#include <array>
#include <chrono>
#include <cstdio>

namespace {
std::chrono::year_month_day parsed(const std::string& isoDay)
{
    int y = 0;
    unsigned m = 0, d = 0;
    // A partly read date gives month 0 and day 0, which fails ok(); the callers then hand back the
    // text they were given.
    if (std::sscanf(isoDay.c_str(), "%d-%u-%u", &y, &m, &d) != 3)
        return {};
    return std::chrono::year{y} / std::chrono::month{m} / std::chrono::day{d};
}

std::string iso(const std::chrono::year_month_day& day)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()),
                  static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
    return text;
}
} // namespace

std::string firstDayOfStep(TotalsStep step, const std::string& isoDay)
{
    const std::chrono::year_month_day day = parsed(isoDay);
    if (!day.ok())
        return isoDay;
    switch (step) {
    case TotalsStep::Day:
        break;
    case TotalsStep::Week: {
        // Counting back in days since 1970 lets a week cross a month or a year: Friday 2027-01-01
        // goes back 4 days to 2026-12-28.
        const std::chrono::sys_days days{day};
        const std::chrono::weekday weekday{days};
        // Monday is day 1 of the week, Sunday day 7.
        const unsigned sinceMonday = (weekday.c_encoding() + 6) % 7;
        return iso(std::chrono::year_month_day{days - std::chrono::days{sinceMonday}});
    }
    case TotalsStep::Month:
        return iso(day.year() / day.month() / std::chrono::day{1});
    }
    return isoDay;
}

std::vector<DayTotals> totalsPer(TotalsStep step, const std::vector<DayTotals>& days)
{
    if (step == TotalsStep::Day)
        return days;
    std::vector<DayTotals> out;
    std::vector<double> secondsSum;
    for (const DayTotals& day : days) {
        const std::string first = firstDayOfStep(step, day.day);
        // Only the latest total is looked at, so the days must come in order; a week met again
        // later would get a second total.
        if (out.empty() || out.back().day != first) {
            out.push_back({first, 0, 0, 0});
            secondsSum.push_back(0);
        }
        out.back().exercises += day.exercises;
        out.back().right += day.right;
        // Weighted by exercises, as a mean of means would be off: 10 at 4 s and 30 at 8 s give 280
        // / 40 = 7 s, not 6.
        secondsSum.back() += day.averageSeconds * day.exercises;
    }
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i].averageSeconds = out[i].exercises > 0 ? secondsSum[i] / out[i].exercises : 0;
    return out;
}

std::string monthInWords(const std::string& isoDay)
{
    static constexpr std::array<const char*, 12> kMonths = {
        "januari", "februari", "maart",     "april",   "mei",      "juni",
        "juli",    "augustus", "september", "oktober", "november", "december"};
    const std::chrono::year_month_day day = parsed(isoDay);
    if (!day.ok())
        return isoDay;
    return std::string(kMonths[static_cast<unsigned>(day.month()) - 1]) + ' ' +
           std::to_string(static_cast<int>(day.year()));
}
