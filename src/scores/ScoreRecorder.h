#pragma once

// Offers the running points of a series to the top-10 table after every checked exercise.
class ScoreRecorder {
public:
    virtual ~ScoreRecorder() = default;
    virtual void recordCheckedExercise(int points, int level) = 0;
};
