#pragma once

#include "progress/ProgressStore.h"

#include <chrono>
#include <functional>

// The store with a class server: every write goes to this computer's store first (a
// background sender takes it from there to the server). The computers' login of a class may
// only add rows there, so everything is read from this computer's store; only the kinds'
// difficulties learned from the whole class come from the server, as the sender last fetched
// them, so that nothing here waits on the network.
class ClassProgressStore final : public ProgressStore {
public:
    // written: called after each local write that succeeded (wakes the sender).
    ClassProgressStore(ProgressStore& local, std::function<void()> written);

    // The kinds' difficulties learned from the whole class, when the server gave them; they
    // stand in for this computer's own. Asked at each need; must not wait.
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
    // This computer may not erase on the server (only the class's teacher may): only this
    // computer's rows go, and the answer is false, so that the view says it did not all work.
    bool deleteChild(const std::string& childKey) override;
    // The same holds for a merge: this computer's rows are merged, the server's stay apart.
    bool mergeChild(const std::string& fromKey, const std::string& intoKey) override;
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
    bool wrote(bool ok);

    ProgressStore& m_local;
    std::function<void()> m_written;
    KindsRead m_classRead;
};
