#pragma once

#include "exercise/MainScreenState.h"
#include "platform/Clock.h"
#include "platform/Moment.h"
#include "progress/ProgressRecords.h"

#include <string>

class ProgressStore;

// What the progress store is told of the running series: each exercise as it is checked, with
// how long it took and how often it was corrected, and the series' end.
class ExerciseLog {
public:
    ExerciseLog(ProgressStore& store, const Clock& clock);

    // A new series starts; one left before its end is kept as broken off, with its points.
    void startSeries(const std::string& child, const Settings& settings, int pointsSoFar);
    // A new row is on the screen: its time runs from now.
    void rowShown();
    void corrected() { ++m_corrections; }
    // How quickly the row was answered: 1 at once, 0 at the time limit or the slow end.
    double answerSpeed(bool timeLimit) const;
    // Seconds since the row was shown; never negative.
    double secondsTaken() const;

    // Keeps the checked exercise, its number, unit, answer and ratings filled in; the series
    // ends with it when it is the last. False when the store could not keep it.
    bool keep(ExerciseRecord exercise, const std::string& child, int points, bool last);
    // The program closes: a series not finished is kept as broken off.
    void leave(int points) { endSeries(false, points); }

private:
    void endSeries(bool finished, int points);

    ProgressStore& m_store;
    const Clock& m_clock;
    SeriesRecord m_series;
    bool m_seriesHasKeptExercise = false;
    Moment m_rowShown;
    int m_corrections = 0;
};
