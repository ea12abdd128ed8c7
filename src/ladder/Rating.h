#pragma once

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

} // namespace ladder
