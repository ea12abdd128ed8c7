#pragma once

#include "ladder/Ladder.h"
#include "ladder/RatingsStore.h"

#include <string>
#include <vector>

// One child at the ladder: the kinds' and the child's ratings as the store last kept them, the
// choice of each next kind and the update after each checked answer. Keeping the ratings after
// an answer is the caller's: they go with the exercise they came from.
class AdaptiveLadder {
public:
    // The kinds by name, from the one expected easiest to the one expected hardest.
    AdaptiveLadder(std::vector<std::string> kinds, RatingsStore& store);

    // Reads the ratings for this child (and the kinds as they are now); a child never rated
    // starts at the easiest kind. Nothing is read again while the child stays the same. The
    // kinds last chosen stay: a name given after the first row takes that row's answer.
    void startChild(const std::string& child);
    const std::string& childName() const { return m_childName; }

    // Chooses the kind of the next exercise, by its place in the list.
    std::size_t nextKind();
    // The kind last chosen, by its place in the list; -1 before the first.
    int lastKind() const { return m_last; }
    // The answer to the kind last chosen: both ratings move.
    void answered(ladder::Answer answer);

    // How far up the child has come: 0 at the easiest kind, 1 at the hardest.
    double height() const;

    const ladder::Rating& child() const { return m_child; }
    const std::vector<ladder::Rating>& kinds() const { return m_kinds; }
    const std::vector<std::string>& kindNames() const { return m_names; }

private:
    std::vector<std::string> m_names;
    RatingsStore& m_store;
    std::vector<ladder::Rating> m_kinds;
    ladder::Rating m_child;
    std::string m_childName;
    bool m_started = false;
    int m_beforeLast = -1;
    int m_last = -1;
};
