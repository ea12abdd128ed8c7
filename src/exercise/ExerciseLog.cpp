#include "exercise/ExerciseLog.h"

#include "platform/Durations.h"
#include "platform/UniqueId.h"
#include "progress/ProgressStore.h"

#include <algorithm>
#include <cstdint>
#include <limits>

ExerciseLog::ExerciseLog(ProgressStore& store, const Clock& clock) : m_store(store), m_clock(clock)
{
}

void ExerciseLog::startSeries(const std::string& child, const Settings& settings, int pointsSoFar)
{
    endSeries(false, pointsSoFar);
    m_series = SeriesRecord{};
    m_series.id = newUniqueId();
    m_series.child = child;
    m_series.started = m_clock.now();
    m_series.settings = {settings.colours, settings.seriesLength, settings.timeLimit,
                         settings.speech, settings.shapes};
    m_seriesHasKeptExercise = false;
}

void ExerciseLog::rowShown()
{
    m_rowShown = m_clock.now();
    m_corrections = 0;
}

double ExerciseLog::answerSpeed(bool timeLimit) const
{
    const double limit = timeLimit ? MainScreenState::kCountdownTicks * durations::kCountdownTick
                                   : durations::kSlowAnswer;
    const auto taken = static_cast<double>(m_clock.now().utcMs - m_rowShown.utcMs);
    return std::clamp(1.0 - taken / limit, 0.0, 1.0);
}

double ExerciseLog::secondsTaken() const
{
    return std::max<double>(0.0, static_cast<double>(m_clock.now().utcMs - m_rowShown.utcMs)) /
           1000.0;
}

bool ExerciseLog::keep(ExerciseRecord exercise, const std::string& child, int points, bool last)
{
    exercise.id = newUniqueId();
    exercise.checked = m_clock.now();
    exercise.corrections = m_corrections;
    // A clock set back while the row was shown gives no negative time.
    exercise.durationMs = static_cast<int>(std::clamp<std::int64_t>(
        exercise.checked.utcMs - m_rowShown.utcMs, 0, std::numeric_limits<int>::max()));

    // The name is asked after the first series has started: it is taken as it is now.
    m_series.child = child;
    m_series.points = points;
    if (last) {
        m_series.ended = exercise.checked;
        m_series.finished = true;
    }
    const bool kept = m_store.recordExercise(m_series, exercise);
    m_seriesHasKeptExercise = m_seriesHasKeptExercise || kept;
    return kept;
}

void ExerciseLog::endSeries(bool finished, int points)
{
    if (!m_seriesHasKeptExercise || m_series.ended)
        return;
    m_series.ended = m_clock.now();
    m_series.finished = finished;
    m_series.points = points;
    // Only the end is missing when this fails; the exercises are kept already.
    m_store.endSeries(m_series);
}
