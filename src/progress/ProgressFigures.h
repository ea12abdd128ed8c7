#pragma once

#include "ladder/Ladder.h"
#include "platform/Moment.h"

#include <string>

// The periods the parent's view plots.
enum class ProgressPeriod { Week, Month, All };

// The first local day of the period that ends today; empty for all time.
std::string firstDayOf(ProgressPeriod period, const Moment& now);

// Figures as the parent's view writes them, in Dutch.
namespace figures {
// "75%", rounded; "-" when nothing was tried.
std::string share(int right, int tried);
// Seconds with one decimal and a decimal comma: "4,3".
std::string seconds(double value);
// A rating of the ladder with one decimal and a decimal comma: "-1,2".
std::string rating(double value);
// "16-12-2026" from an ISO date.
std::string day(const std::string& isoDay);
// How a series ended: "af", "afgebroken", or "bezig" while it may still be under way.
std::string seriesEnd(bool finished, bool ended);
// What a series was played with, as the settings panel and the view name it: "3 kleuren",
// "vanzelf, uitdagend", "2 kleuren, 15 seconden" (a right answer then counts twice).
std::string seriesSettings(int colours, bool adaptive, bool timeLimit,
                           ladder::Challenge challenge = ladder::Challenge::Usual);
} // namespace figures
