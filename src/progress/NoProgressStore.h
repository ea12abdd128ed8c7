#pragma once

#include "progress/ProgressStore.h"

// Keeps nothing and knows nothing: what the rules write to when no store is given, e.g. in
// tests of other things. Every write "succeeds", so it never raises the fault message.
class NoProgressStore final : public ProgressStore {
public:
    static NoProgressStore& instance();

    bool recordExercise(const SeriesRecord&, const ExerciseRecord&) override { return true; }
    bool endSeries(const SeriesRecord&) override { return true; }
    std::optional<std::vector<ChildSummary>> children() override
    {
        return std::vector<ChildSummary>{};
    }
    std::optional<std::vector<DayTotals>> days(const std::string&, const std::string&) override
    {
        return std::vector<DayTotals>{};
    }
    std::optional<std::vector<PatternTotals>> patterns(const std::string&,
                                                       const std::string&) override
    {
        return std::vector<PatternTotals>{};
    }
    std::optional<std::vector<SeriesSummary>> recentSeries(const std::string&, int) override
    {
        return std::vector<SeriesSummary>{};
    }
    bool forEachExercise(const std::string&,
                         const std::function<void(const ExerciseRow&)>&) override
    {
        return true;
    }
    bool deleteChild(const std::string&) override { return true; }
    bool mergeChild(const std::string&, const std::string&) override { return true; }
    std::optional<Rating> ability(const std::string&) override { return Rating{}; }
    std::optional<std::vector<AbilityPoint>> abilityHistory(const std::string&) override
    {
        return std::vector<AbilityPoint>{};
    }
    bool setAbility(const std::string&, const Rating&, const std::vector<AbilityPoint>&) override
    {
        return true;
    }
    std::optional<std::vector<KindDifficulty>> difficulties() override
    {
        return std::vector<KindDifficulty>{};
    }
    bool setDifficulty(const std::string&, const Rating&) override { return true; }
    std::optional<ladder::Challenge> challenge(const std::string&) override
    {
        return ladder::Challenge::Usual;
    }
    bool setChallenge(const std::string&, ladder::Challenge) override { return true; }
};
