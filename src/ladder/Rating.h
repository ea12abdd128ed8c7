#pragma once

#include <cmath>
#include <cstdint>

namespace ladder {

// A place on the ladder's one scale (logits) and how many checked answers it rests on: a
// child's ability or a pattern kind's difficulty.
struct Rating {
    double value = 0.0;
    int count = 0;
    int wrong = 0; // of those answers, the wrong ones
    // How far (as a variance, in logits squared) the true place may lie from value; negative
    // for a rating kept before this was kept, whose uncertainty is read from its counts.
    double uncertainty = -1.0;
    // When an answer last moved it (ms since 1970, UTC); 0 when not known.
    std::int64_t answeredAtMs = 0;

    bool operator==(const Rating&) const = default;
};

// Beyond what play can bring a rating to: a kind this far from the rest is never chosen, and
// no computer counts a billion answers. A counter stops here instead of overflowing.
inline constexpr double kMaxRatingValue = 50.0;
inline constexpr int kMaxAnswers = 1'000'000'000;
// Play keeps an uncertainty at a new child's (a few logits squared) or below, and never at 0.
inline constexpr double kMaxUncertainty = 100.0;
// The year 9999, in ms since 1970.
inline constexpr std::int64_t kMaxAnsweredAtMs = 253'402'300'799'999;

// Whether a rating kept or read could have come from play. An uncertainty is either not known
// (negative: read from the counts) or positive and bounded.
inline bool plausible(const Rating& rating)
{
    const bool uncertaintyOk =
        std::isfinite(rating.uncertainty) &&
        (rating.uncertainty < 0.0 ||
         (rating.uncertainty > 0.0 && rating.uncertainty <= kMaxUncertainty));
    return std::isfinite(rating.value) && std::abs(rating.value) <= kMaxRatingValue &&
           rating.count >= 0 && rating.count <= kMaxAnswers && rating.wrong >= 0 &&
           rating.wrong <= rating.count && uncertaintyOk && rating.answeredAtMs >= 0 &&
           rating.answeredAtMs <= kMaxAnsweredAtMs;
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
