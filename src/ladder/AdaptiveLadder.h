#pragma once

#include "ladder/Ladder.h"
#include "ladder/RatingsStore.h"

#include <cstdint>
#include <string>
#include <vector>

// One child at the ladder: the kinds' and the child's ratings as the store last kept them, the
// choice of each next kind and the update after each checked answer. Keeping the ratings after
// an answer is the caller's: they go with the exercise they came from.
class AdaptiveLadder {
public:
    // The kinds by name, from the one expected easiest to the one expected hardest.
    AdaptiveLadder(std::vector<std::string> kinds, RatingsStore& store);

    // Reads the ratings and the setting for this child (and the kinds as they are now); a
    // child never rated starts at the easiest kind, a child back after a time away less sure
    // where it stands. nowMs: the time now (ms since 1970, UTC). Nothing is read again while
    // the child stays the same. The kinds last chosen stay: a name given after the first row
    // takes that row's answer.
    void startChild(const std::string& child, std::int64_t nowMs = 0);
    const std::string& childName() const { return m_childName; }
    // Reads the child's setting again (it is read with the child): e.g. at a new series.
    void readSetting();

    // Chooses the kind of the next exercise, by its place in the list.
    std::size_t nextKind();
    // The kind last chosen, by its place in the list; -1 before the first.
    int lastKind() const { return m_played.empty() ? -1 : m_played.back(); }
    // The answer to the kind last chosen: both ratings move. atMs: when it was checked.
    void answered(const ladder::Answer& answer, std::int64_t atMs = 0);

    // How far up the child has come: 0 at the easiest kind, 1 at the hardest.
    double height() const;
    // The height the star shows: smoothed, so that one answer never drops it more than a
    // tenth of the ladder, while a climb shows.
    double shownHeight() const { return m_shown; }
    static constexpr double kLargestFall = 0.1;

    // The chance of a right answer the kinds are chosen for, from the child's setting.
    double target() const { return m_target; }
    // The child's setting it follows from; "gewoon" before a child started.
    ladder::Challenge challenge() const { return m_challenge; }

    const ladder::Rating& child() const { return m_child; }
    const std::vector<ladder::Rating>& kinds() const { return m_kinds; }
    const std::vector<std::string>& kindNames() const { return m_names; }
    // The kinds given since the child started, oldest first.
    const std::vector<int>& played() const { return m_played; }

private:
    std::vector<std::string> m_names;
    RatingsStore& m_store;
    std::vector<ladder::Rating> m_kinds;
    ladder::Rating m_child;
    std::string m_childName;
    bool m_started = false;
    std::vector<int> m_played;
    ladder::Challenge m_challenge = ladder::Challenge::Usual;
    double m_target = ladder::kTargetChance;
    double m_shown = 0.0;
    // The seconds of the child's recent rows, for its own pace: their median, so that one slow
    // row (the first, with the name asked) or a few clicked through do not set it.
    std::vector<double> m_recentSeconds;
    double pace() const;
    // The child's recent surprise, a running mean of the weighted surprises of its answers.
    double m_surprise = 0.0;
    double m_surpriseWeight = 0.0;
    // The child as it stood when this play began, and the rows answered since: the estimate
    // over the whole play starts from the one and weighs the others.
    ladder::Rating m_atStart;
    std::vector<ladder::PlayedRow> m_rows;
    bool m_rightInPlay = false;
    bool m_wrongInPlay = false;
    // A new child's climb: how many times its step is taken while it has been right every time.
    double m_climb = 1.0;
};
