#pragma once

#include "progress/ProgressSums.h"

#include <string>
#include <vector>

// Days added up per ISO week (from Monday) or per calendar month, for periods too long to show
// day by day. Each total is named by its first day (the Monday, or the 1st); the seconds are
// the mean over its exercises. Oldest first, as the days come.
enum class TotalsStep { Day, Week, Month };
std::vector<DayTotals> totalsPer(TotalsStep step, const std::vector<DayTotals>& days);

// The first day of the week or month an ISO date falls in.
std::string firstDayOfStep(TotalsStep step, const std::string& isoDay);

// "januari 2027" from an ISO date.
std::string monthInWords(const std::string& isoDay);
