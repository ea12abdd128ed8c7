#pragma once

#include "ladder/Ladder.h"
#include "progress/ProgressRecords.h"
#include "progress/ProgressSums.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// Everything kept of the play, per child: what the rules write after every check, the sums the
// parent's view shows, and the ladder's ratings. Nothing here throws and nothing stops play: a
// write that could not be done answers false, a read that could not be done answers nothing.
//
// Children are named by the name as typed in writes and by their key (ChildSummary::key) in
// the view's reads; ratings take the name as typed.
class ProgressStore {
public:
    virtual ~ProgressStore() = default;

    // One transaction: the child, the series as it now stands (created at its first exercise),
    // the exercise (ignored when its id is already kept) and the ratings after it.
    virtual bool recordExercise(const SeriesRecord& series, const ExerciseRecord& exercise) = 0;
    // Ends a series that has exercises kept; one without any is not kept at all.
    virtual bool endSeries(const SeriesRecord& series) = 0;

    // Every child with exercises or ratings, by name.
    virtual std::optional<std::vector<ChildSummary>> children() = 0;
    // Days from fromDay (an ISO date; empty for all time) on, oldest first.
    virtual std::optional<std::vector<DayTotals>> days(const std::string& childKey,
                                                       const std::string& fromDay) = 0;
    // Patterns tried from fromDay on, the hardest (least share right) first.
    virtual std::optional<std::vector<PatternTotals>> patterns(const std::string& childKey,
                                                               const std::string& fromDay) = 0;
    // The most recent series, newest first.
    virtual std::optional<std::vector<SeriesSummary>> recentSeries(const std::string& childKey,
                                                                   int limit) = 0;
    // Every exercise of one child (all children when childKey is empty), in time order, one
    // at a time; false when the rows could not all be read.
    virtual bool forEachExercise(const std::string& childKey,
                                 const std::function<void(const ExerciseRow&)>& row) = 0;
    // Removes the child with every series, exercise and rating.
    virtual bool deleteChild(const std::string& childKey) = 0;
    // Two names of one child (a name typed wrong once): every series, exercise and rating of
    // fromKey goes to intoKey, which keeps its name, and fromKey is gone; in one transaction.
    // The ratings become one, weighted by the answers behind each. False, with nothing
    // changed, when either child is not kept or the two are one.
    virtual bool mergeChild(const std::string& fromKey, const std::string& intoKey) = 0;

    // The ladder's ratings. A child or kind never rated answers a Rating with count 0.
    virtual std::optional<Rating> ability(const std::string& child) = 0;
    virtual std::optional<std::vector<AbilityPoint>> abilityHistory(const std::string& child) = 0;
    // Sets a child's ability and adds the points that led to it to the history, in one
    // transaction; e.g. for ratings kept elsewhere before.
    virtual bool setAbility(const std::string& child, const Rating& rating,
                            const std::vector<AbilityPoint>& history) = 0;
    virtual std::optional<std::vector<KindDifficulty>> difficulties() = 0;
    virtual bool setDifficulty(const std::string& kind, const Rating& rating) = 0;

    // How hard the parent wants "vanzelf" for a child, named as typed or by its key (the key
    // of a key is itself): "gewoon" for a child never set. Setting it needs the child kept.
    virtual std::optional<ladder::Challenge> challenge(const std::string& child) = 0;
    virtual bool setChallenge(const std::string& child, ladder::Challenge challenge) = 0;
};
