#pragma once

#include "progress/ProgressFigures.h"
#include "progress/ProgressSums.h"
#include "progress/ProgressTotals.h"

#include <cstdint>
#include <string>
#include <vector>

// The arithmetic of the view's time axes, in milliseconds since 1970: a day stands at noon of
// its date (so that its dot is in the middle of its day), a week's or month's total at its
// first day. Marks fall on whole days from the period's first day up to today, never later;
// where the period crosses a year, the first mark in a new year names it, and so does the
// very first of a period longer than a year.
namespace time_axis {

struct Mark {
    std::int64_t ms = 0;
    std::string label;

    bool operator==(const Mark&) const = default;
};

struct Scale {
    TotalsStep step = TotalsStep::Day; // what one point adds up
    std::int64_t fromMs = 0;
    std::int64_t toMs = 0;
    std::vector<Mark> marks;
};

std::int64_t noonMs(const std::string& isoDay);
std::string isoDay(std::int64_t ms);
// Whole days from one ISO date to another.
int daysBetween(const std::string& fromDay, const std::string& toDay);

// Day by day up to a quarter of a year; for "alles" over longer, weeks, and months past two
// years.
TotalsStep stepFor(ProgressPeriod period, const std::string& firstDay, const std::string& today);

// The axis from firstDay to lastDay (today, or the last day of a plot that ends earlier), with
// room either side for the dots (half a day, or a twenty-fifth of a long period) and at most
// maxMarks marks.
Scale scale(TotalsStep step, const std::string& firstDay, const std::string& lastDay, int maxMarks);

// "16-12", "16-12-26" where the axis crosses a year; "mrt" or "mrt 2026" for months.
std::string markLabel(TotalsStep step, const std::string& isoDay, bool withYear);

// Where a total stands: at its first day, but not before the axis's.
std::int64_t pointMs(const std::string& totalDay, const std::string& axisFirstDay);

// The totals in runs of steps one after another: the line joins the points of a run only, so
// that a day (week, month) without play shows as a gap.
std::vector<std::vector<DayTotals>> playedRuns(TotalsStep step,
                                               const std::vector<DayTotals>& totals);

// A value axis from 0 marked at a round step (1, 2 or 5 times a power of ten) with at most
// maxMarks marks, reaching above the highest value by `room` of the axis; whole steps only
// where the values are counts.
struct ValueScale {
    double top = 1;
    double step = 1;
    int decimals = 0;

    bool operator==(const ValueScale&) const = default;
};
ValueScale valueScale(double highest, int maxMarks, bool whole, double room = 0.07);

} // namespace time_axis
