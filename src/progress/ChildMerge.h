#pragma once

#include "progress/ProgressSums.h"

#include <string>

class Dialogs;
class ProgressStore;

// Which of two children goes into the other: `from`'s name disappears, `into`'s stays.
struct ChildMergeChoice {
    std::string fromKey;
    std::string intoKey;

    bool operator==(const ChildMergeChoice&) const = default;
};

// Asks the parent to confirm (No is the default: it cannot be undone) and merges in the store;
// a merge that did not work is told so. True when merged.
bool confirmAndMergeChildren(ProgressStore& store, Dialogs& dialogs, const ChildSummary& from,
                             const ChildSummary& into);
