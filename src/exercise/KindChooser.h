#pragma once

#include "exercise/MainScreenState.h"
#include "exercise/ProgressRatings.h"
#include "exercise/TaskFamilies.h"
#include "ladder/AdaptiveLadder.h"
#include "progress/ProgressRecords.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// Which item family the next row is: the fixed level's extend row, or in "vanzelf" the ladder's
// choice among all families (every task and level) for the child who plays, which learns from
// every row checked.
class KindChooser {
public:
    explicit KindChooser(ProgressStore& progress);

    // The ladder of "vanzelf" as it stands.
    const AdaptiveLadder& ladder() const { return *m_ladder; }
    // A ladder of its own for the next child, e.g. one named after the first row was chosen.
    void freshLadder();
    // The child was wiped: the ladder forgets it, and so does the next row's record.
    void forgetChild();
    // A series starts: the parent may have changed how hard "vanzelf" is since the last.
    void seriesStarted(const Series& series);

    // The family of the next row; in "vanzelf" the series' level and the ladder's height follow
    // the family the ladder chose.
    const TaskFamily& nextFamily(Series& series, double& ladderHeight, const std::string& child,
                                 std::int64_t nowMs);
    // The ladder takes the checked row's answer, in "vanzelf".
    void answered(const std::string& child, const ladder::Answer& answer, std::int64_t nowMs);
    // The ratings after the last row the ladder chose, for its record; none outside "vanzelf".
    std::optional<RatingsAfter> ratingsAfter(const Series& series) const;

private:
    ProgressRatings m_ratings;
    std::unique_ptr<AdaptiveLadder> m_ladder;
    double m_abilityBefore = 0; // the child's, as the row last checked was chosen
};
