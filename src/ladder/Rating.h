#pragma once

namespace ladder {

// A place on the ladder's one scale (logits) and how many checked answers it rests on: a
// child's ability or a pattern kind's difficulty.
struct Rating {
    double value = 0.0;
    int count = 0;
    int wrong = 0; // of those answers, the wrong ones

    bool operator==(const Rating&) const = default;
};

} // namespace ladder
