#pragma once

// Offers the running points of a series to the top-10 table after every checked exercise.
// A series has one entry in the table, which moves up as its points grow.
class ScoreRecorder {
public:
    virtual ~ScoreRecorder() = default;
    // The points start again at 0: later points make a new entry.
    virtual void seriesStarted() = 0;
    virtual void recordCheckedExercise(int points, int level) = 0;
};
