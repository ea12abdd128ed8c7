/*
 * Turns ISO dates into positions and labels for a plot's axes. Dates become calendar days in
 * parsed() and milliseconds in noonMs(), and isoDay() leads back; stepping and spreading marks
 * rest on that round trip, with no clock or time zone involved. scale() lays out the time axis,
 * pointMs() and playedRuns() fit the totals to it, and valueScale() works out the value axis on
 * its own. Nothing is kept between calls.
 */
#include "progress/ProgressTimeAxis.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace time_axis {
namespace {
constexpr std::int64_t kDayMs = 86'400'000;
constexpr int kDaysByTheDay = 92;   // a quarter of a year
constexpr int kDaysByTheWeek = 731; // two years

// A field that cannot be read keeps its default: "2026-03" gives 2026-03-01, and text without a
// leading number gives 1970-01-01.
std::chrono::sys_days parsed(const std::string& day)
{
    int y = 1970;
    unsigned m = 1, d = 1;
    std::sscanf(day.c_str(), "%d-%u-%u", &y, &m, &d);
    return std::chrono::sys_days{std::chrono::year{y} / std::chrono::month{m} /
                                 std::chrono::day{d}};
}

int yearOf(const std::string& day)
{
    return static_cast<int>(std::chrono::year_month_day{parsed(day)}.year());
}

// A week simply adds seven days, so only a Monday leads to the next Monday; a month leads to the
// 1st of the next one from whatever day it is given.
std::string nextStep(TotalsStep step, const std::string& day)
{
    switch (step) {
    case TotalsStep::Day:
        return isoDay(noonMs(day) + kDayMs);
    case TotalsStep::Week:
        return isoDay(noonMs(day) + 7 * kDayMs);
    case TotalsStep::Month: {
        const std::chrono::year_month_day ymd{parsed(day)};
        // Going to the 1st before adding the month keeps the date one that exists: 2026-01-31
        // gives 2026-02-01, not 31 February.
        const std::chrono::year_month_day next =
            ymd.year() / ymd.month() / std::chrono::day{1} + std::chrono::months{1};
        return isoDay(std::chrono::sys_days{next}.time_since_epoch().count() * kDayMs);
    }
    }
    return day;
}
} // namespace

std::int64_t noonMs(const std::string& day)
{
    return parsed(day).time_since_epoch().count() * kDayMs + kDayMs / 2;
}

std::string isoDay(std::int64_t ms)
{
    // Rounds down on both sides of 1970, where plain division would round towards zero: -1 ms
    // gives day -1, 1969-12-31.
    const std::chrono::sys_days days{
        std::chrono::days{static_cast<int>(ms >= 0 ? ms / kDayMs : (ms - kDayMs + 1) / kDayMs)}};
    const std::chrono::year_month_day ymd{days};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
    return text;
}

int daysBetween(const std::string& fromDay, const std::string& toDay)
{
    return static_cast<int>((parsed(toDay) - parsed(fromDay)).count());
}

TotalsStep stepFor(ProgressPeriod period, const std::string& firstDay, const std::string& today)
{
    if (period != ProgressPeriod::All)
        return TotalsStep::Day;
    // 92 days still go by the day, 93 by the week and 732 by the month. A negative span, with
    // firstDay after today, also gives days.
    const int span = daysBetween(firstDay, today);
    return span <= kDaysByTheDay    ? TotalsStep::Day
           : span <= kDaysByTheWeek ? TotalsStep::Week
                                    : TotalsStep::Month;
}

std::string markLabel(TotalsStep step, const std::string& day, bool withYear)
{
    static constexpr std::array<const char*, 12> kMonths = {
        "jan", "feb", "mrt", "apr", "mei", "jun", "jul", "aug", "sep", "okt", "nov", "dec"};
    const std::chrono::year_month_day ymd{parsed(day)};
    const unsigned m = static_cast<unsigned>(ymd.month());
    const int y = static_cast<int>(ymd.year());
    if (step == TotalsStep::Month)
        return std::string(kMonths[m - 1]) + (withYear ? " " + std::to_string(y) : "");
    char text[16];
    if (withYear)
        std::snprintf(text, sizeof text, "%u-%u-%02d", static_cast<unsigned>(ymd.day()), m,
                      y % 100);
    else
        std::snprintf(text, sizeof text, "%u-%u", static_cast<unsigned>(ymd.day()), m);
    return text;
}

Scale scale(TotalsStep step, const std::string& firstDay, const std::string& lastDay, int maxMarks)
{
    Scale out;
    out.step = step;
    // Comparing the texts works because zero-padded ISO dates sort as time does. A lastDay before
    // firstDay makes an axis of one day.
    const std::string last = std::max(firstDay, lastDay);
    const std::int64_t firstMs = noonMs(firstDay), lastMs = noonMs(last);
    // The half day wins up to a span of twelve days, and keeps an axis of a single day from having
    // no width; 100 days get four days either side.
    const std::int64_t room = std::max<std::int64_t>(kDayMs / 2, (lastMs - firstMs) / 25);
    out.fromMs = firstMs - room;
    out.toMs = lastMs + room;
    const bool withYear = yearOf(firstDay) != yearOf(last);
    const int span = daysBetween(firstDay, last);
    // Marks with a year are wider: one fewer, but the first and the last stay.
    maxMarks = std::max(1, withYear && step != TotalsStep::Month && maxMarks > 2 ? maxMarks - 1
                                                                                 : maxMarks);

    if (step == TotalsStep::Month) {
        // The first of each month in the period, every so many so that they fit.
        std::vector<std::string> firsts;
        std::string m = firstDayOfStep(TotalsStep::Month, firstDay);
        // The month of firstDay may have begun before the axis does; its 1st is then skipped.
        if (m < firstDay)
            m = nextStep(TotalsStep::Month, m);
        for (; m <= last; m = nextStep(TotalsStep::Month, m))
            firsts.push_back(m);
        // Rounded up, so that the marks never exceed maxMarks: 14 firsts with room for 6 give
        // every third, so 5 marks.
        const std::size_t every = std::max<std::size_t>(1, (firsts.size() + maxMarks - 1) /
                                                               static_cast<std::size_t>(maxMarks));
        for (std::size_t i = 0; i < firsts.size(); i += every)
            out.marks.push_back({noonMs(firsts[i]), markLabel(step, firsts[i], withYear)});
        // A short period can hold no 1st at all, such as 5 to 20 March; it then gets the day marks
        // below.
        if (!out.marks.empty())
            return out;
    }
    // Whole days, evenly spread from the first day to the last; one mark where they are one.
    // The year wherever it changes, and on the first mark of a period longer than a year.
    const int count = std::min(maxMarks, span + 1);
    // No mark falls in year 0, so the first one differs from it and is given its year.
    int yearBefore = span > 366 ? 0 : yearOf(firstDay);
    for (int i = 0; i < count; ++i) {
        // The last mark lands exactly on the last day: a span of 10 with 4 marks gives days 0, 3,
        // 7 and 10. A single mark would divide by zero, hence its own case.
        const int day =
            count == 1 ? 0 : static_cast<int>(std::lround(double(i) * span / (count - 1)));
        const std::string iso = isoDay(firstMs + day * kDayMs);
        const int year = yearOf(iso);
        out.marks.push_back(
            {noonMs(iso), markLabel(TotalsStep::Day, iso, withYear && year != yearBefore)});
        yearBefore = year;
    }
    return out;
}

// A week's Monday can lie before the axis: with an axis from Wednesday 2026-07-01, the total of
// 2026-06-29 stands at 07-01.
std::int64_t pointMs(const std::string& totalDay, const std::string& axisFirstDay)
{
    return noonMs(std::max(totalDay, axisFirstDay));
}

// Needs the totals oldest first and named by the first day of their step, as totalsPer() makes
// them, since each is compared with the step after the one before. Days 1, 2 and 4 March give two
// runs.
std::vector<std::vector<DayTotals>> playedRuns(TotalsStep step,
                                               const std::vector<DayTotals>& totals)
{
    std::vector<std::vector<DayTotals>> runs;
    for (const DayTotals& t : totals) {
        if (runs.empty() || nextStep(step, runs.back().back().day) != t.day)
            runs.emplace_back();
        runs.back().push_back(t);
    }
    return runs;
}

ValueScale valueScale(double highest, int maxMarks, bool whole, double room)
{
    // Without a floor, a highest value of 0 would have no logarithm below and no height.
    highest = std::max(highest, whole ? 1.0 : 0.1);
    const int intervals = std::max(1, maxMarks - 1);
    // The top the highest value's dot needs, then the roundest step that reaches it.
    const double needed = highest / (1.0 - room);
    // Starts at the power of ten at or below the exact step, so one round further normally
    // suffices. With highest 34, 5 marks and room 0.07, needed is 36.6: 1, 2 and 5 over 4
    // intervals reach at most 20, then 10 reaches 40.
    double magnitude = std::pow(10.0, std::floor(std::log10(needed / intervals)));
    double step = magnitude;
    for (;;) {
        bool found = false;
        for (double factor : {1.0, 2.0, 5.0})
            if (factor * magnitude * intervals >= needed) {
                step = factor * magnitude;
                found = true;
                break;
            }
        if (found)
            break;
        magnitude *= 10;
    }
    // Counts have no marks between whole numbers: a step of 0.2 or 0.5 becomes 1. This comes
    // before the top is worked out, which must be a multiple of the final step.
    if (whole)
        step = std::max(1.0, std::round(step));
    ValueScale out;
    out.step = step;
    // The small subtraction keeps a rounding error just above a whole number from adding an empty
    // step at the top.
    out.top = step * std::ceil(needed / step - 1e-9);
    // As many decimals as the step needs, so that no two marks read alike (0,05 and 0,1).
    out.decimals = step >= 1 ? 0 : static_cast<int>(-std::floor(std::log10(step) + 1e-9));
    return out;
}

} // namespace time_axis
