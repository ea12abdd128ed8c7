#pragma once

#include "scores/ScoreRecorder.h"

#include <functional>
#include <utility>
#include <vector>

// Takes note of the series started and of every checked exercise offered to the score table.
struct RecordingScores final : ScoreRecorder {
    std::vector<std::pair<int, int>> offered; // points, level
    std::function<void()> onOffer;
    int seriesStarts = 0;
    void seriesStarted() override { ++seriesStarts; }
    void recordCheckedExercise(int points, int level) override
    {
        offered.emplace_back(points, level);
        if (onOffer)
            onOffer();
    }
};
