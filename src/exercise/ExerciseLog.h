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
    // A new row is on the screen: its time runs from now, while the child can see it.
    void rowShown();
    // The row is hidden from the child (another screen or a box over it), or shown again: its
    // time stands still meanwhile.
    void rowHidden(bool hidden);
    void corrected()
    {
        if (m_corrections < kMaxCorrections)
            ++m_corrections;
    }
    // How quickly the row was answered: 1 at once, 0 at the time limit or the slow end.
    double answerSpeed(bool timeLimit) const;
    // Seconds the row has been seen (as rowTimeMs); never negative.
    double secondsTaken() const;

    // Keeps the checked exercise, its number, unit, answer and ratings filled in; the series
    // ends with it when it is the last. challenge: how hard "vanzelf" is set for the child, kept
    // with the series' first exercise (the name may be given only then). False when the store
    // could not keep it.
    bool keep(ExerciseRecord exercise, const std::string& child, int points, bool last,
              ladder::Challenge challenge = ladder::Challenge::Usual);
    // The program closes: a series not finished is kept as broken off.
    void leave(int points) { endSeries(false, points); }

    // The series so far is forgotten, as if it had never been played: nothing of it is kept
    // any more, not even its end. The next exercise starts a new one.
    void forgetSeries();

private:
    // Far beyond any row; the count stops there rather than overflow.
    static constexpr int kMaxCorrections = 1'000'000;

    void endSeries(bool finished, int points);
    // How long the row has been seen, on the monotonic clock.
    std::int64_t rowTimeMs() const;

    ProgressStore& m_store;
    const Clock& m_clock;
    SeriesRecord m_series;
    bool m_seriesHasKeptExercise = false;
    std::int64_t m_rowShownMs = 0;
    std::int64_t m_rowHiddenMs = 0; // of the row's time, hidden from the child
    bool m_hidden = false;
    std::int64_t m_hiddenSinceMs = 0;
    int m_corrections = 0;
};
