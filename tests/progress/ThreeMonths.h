#pragma once

#include "ProgressFixture.h"

#include <cmath>
#include <random>

// A child who played "vanzelf" for three months as children do: on most school days, not in a
// week's holiday, one or two series of ten; slow and unsure with A B at first, quicker and
// further up the ladder at the end, with bad days between. The ladder's kinds stand evenly
// from -2.5 (A B) to 2.5 (A B C D). Returns false when a write failed.
inline bool playThreeMonths(ProgressStore& store, const std::string& child, std::int64_t firstDayMs,
                            unsigned seed)
{
    static const char* kinds[] = {"AB",   "AAB",  "ABB",  "ABC",  "AABB", "AABC",
                                  "ABCC", "ABBC", "ABAC", "ABCB", "ABCD"};
    constexpr int kKinds = 11;
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int number = 0;
    for (int day = 0; day < 91; ++day) {
        const bool holiday = day >= 42 && day < 49;
        if (holiday || unit(random) < 0.35)
            continue;
        const double progress = day / 90.0;
        const double ability = -2.2 + 3.0 * progress + (unit(random) - 0.5);
        const int seriesCount = unit(random) < 0.3 ? 2 : 1;
        for (int s = 0; s < seriesCount; ++s) {
            // In the afternoon after school.
            const std::int64_t startMs = firstDayMs + day * kDayMs + 14 * 3'600'000 + s * 900'000;
            SeriesRecord series = seriesOf(child, at(startMs), {2 + s, 10});
            for (int i = 1; i <= 10; ++i) {
                const int kind = std::clamp(
                    static_cast<int>(std::lround((ability + 2.5) / 0.5 + unit(random) * 2 - 1)), 0,
                    kKinds - 1);
                const double difficulty = -2.5 + 0.5 * kind;
                const bool right =
                    unit(random) < 1.0 / (1.0 + std::exp(difficulty - ability - 1.1));
                const int seconds =
                    std::max(2, static_cast<int>(14 - 8 * progress + kind + unit(random) * 4));
                ExerciseRecord e =
                    exerciseOf(i, at(startMs + i * 20'000), right, seconds, kinds[kind]);
                e.corrections = unit(random) < 0.2 ? 1 : 0;
                e.ratings = RatingsAfter{{ability + (right ? 0.05 : -0.05), ++number, 0},
                                         kinds[kind],
                                         {difficulty, 50, 10},
                                         ability};
                series.points += e.points;
                if (i == 10) {
                    series.finished = true;
                    series.ended = at(startMs + 210'000);
                }
                if (!store.recordExercise(series, e))
                    return false;
            }
            if (!store.endSeries(series))
                return false;
        }
    }
    return true;
}
