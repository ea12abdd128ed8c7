#pragma once

#include "progress/ProgressStore.h"

#include <chrono>
#include <functional>

// The store with a class server: every write goes to this computer's store first (a
// background sender takes it from there to the server), and the parent's view reads the
// whole class from the server. While the server cannot be read, the view gets this
// computer's rows, and the server is not asked again for a while, so that the view does
// not wait on it call after call. A child's ratings are this computer's.
class ClassProgressStore final : public ProgressStore {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // written: called after each local write that succeeded (wakes the sender).
    ClassProgressStore(ProgressStore& local, ProgressStore& server, std::function<void()> written,
                       Clock clock = std::chrono::steady_clock::now);

    // Whether the last read came from the server.
    bool readsFromServer() const { return m_serverAnswered; }

    // Where the kinds' difficulties learned from the whole class come from. They are asked for
    // once a run, at the first need, and stand in for this computer's own from then on; while
    // the server gives none, this computer's stand.
    using KindsRead = std::function<std::optional<std::vector<KindDifficulty>>()>;
    void setClassDifficulties(KindsRead read) { m_classRead = std::move(read); }

    bool recordExercise(const SeriesRecord& series, const ExerciseRecord& exercise) override;
    bool endSeries(const SeriesRecord& series) override;
    std::optional<std::vector<ChildSummary>> children() override;
    std::optional<std::vector<DayTotals>> days(const std::string& childKey,
                                               const std::string& fromDay) override;
    std::optional<std::vector<PatternTotals>> patterns(const std::string& childKey,
                                                       const std::string& fromDay) override;
    std::optional<std::vector<SeriesSummary>> recentSeries(const std::string& childKey,
                                                           int limit) override;
    bool forEachExercise(const std::string& childKey,
                         const std::function<void(const ExerciseRow&)>& row) override;
    // The server keeps what it was sent (its role may not delete): only this computer's
    // rows go, and the answer is false, so that the view says it did not all work.
    bool deleteChild(const std::string& childKey) override;
    std::optional<Rating> ability(const std::string& child) override;
    std::optional<std::vector<AbilityPoint>> abilityHistory(const std::string& child) override;
    bool setAbility(const std::string& child, const Rating& rating,
                    const std::vector<AbilityPoint>& history) override;
    std::optional<std::vector<KindDifficulty>> difficulties() override;
    // The parent's setting stays on this computer.
    std::optional<ladder::Challenge> challenge(const std::string& child) override
    {
        return m_local.challenge(child);
    }
    bool setChallenge(const std::string& child, ladder::Challenge challenge) override
    {
        return m_local.setChallenge(child, challenge);
    }
    bool setDifficulty(const std::string& kind, const Rating& rating) override;

private:
    // The server's answer, or the local one when the server gave none.
    template <typename Read> auto read(const Read& read);
    bool wrote(bool ok);

    ProgressStore& m_local;
    ProgressStore& m_server;
    std::function<void()> m_written;
    Clock m_clock;
    std::chrono::steady_clock::time_point m_serverAwayUntil{};
    bool m_serverAnswered = false;
    KindsRead m_classRead;
    std::optional<std::vector<KindDifficulty>> m_classKinds;
};
