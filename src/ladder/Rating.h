#pragma once

#include <cmath>

namespace ladder {

// A place on the ladder's one scale (logits) and how many checked answers it rests on: a
// child's ability or a pattern kind's difficulty.
struct Rating {
    double value = 0.0;
    int count = 0;
    int wrong = 0; // of those answers, the wrong ones

    bool operator==(const Rating&) const = default;
};

// Beyond what play can bring a rating to: a kind this far from the rest is never chosen, and
// no computer counts a billion answers. A counter stops here instead of overflowing.
inline constexpr double kMaxRatingValue = 50.0;
inline constexpr int kMaxAnswers = 1'000'000'000;

// Whether a rating kept or read could have come from play.
inline bool plausible(const Rating& rating)
{
    return std::isfinite(rating.value) && std::abs(rating.value) <= kMaxRatingValue &&
           rating.count >= 0 && rating.count <= kMaxAnswers && rating.wrong >= 0 &&
           rating.wrong <= rating.count;
}

// Counts one more answer, right or wrong; at kMaxAnswers the counts stay where they are.
inline void countAnswer(Rating& rating, bool right)
{
    if (rating.count >= kMaxAnswers)
        return;
    ++rating.count;
    rating.wrong += right ? 0 : 1;
}

} // namespace ladder
