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
    m_series.settings = SeriesSettings{};
    m_series.settings.colours = settings.colours;
    m_series.settings.exercises = settings.seriesLength;
    m_series.settings.adaptive = settings.adaptive;
    for (const SwitchSpec& spec : kSwitches)
        if (spec.recorded)
            m_series.settings.*spec.recorded = settings.*spec.setting;
    m_seriesHasKeptExercise = false;
}

void ExerciseLog::rowShown()
{
    m_rowShownMs = m_clock.elapsedMs();
    m_rowHiddenMs = 0;
    m_hiddenSinceMs = m_rowShownMs;
    m_corrections = 0;
}

void ExerciseLog::rowHidden(bool hidden)
{
    if (hidden == m_hidden)
        return;
    m_hidden = hidden;
    const std::int64_t now = m_clock.elapsedMs();
    if (hidden)
        m_hiddenSinceMs = now;
    else
        m_rowHiddenMs += std::max<std::int64_t>(0, now - std::max(m_hiddenSinceMs, m_rowShownMs));
}

std::int64_t ExerciseLog::rowTimeMs() const
{
    const std::int64_t now = m_clock.elapsedMs();
    std::int64_t hidden = m_rowHiddenMs;
    if (m_hidden)
        hidden += std::max<std::int64_t>(0, now - std::max(m_hiddenSinceMs, m_rowShownMs));
    return std::max<std::int64_t>(0, now - m_rowShownMs - hidden);
}

void ExerciseLog::forgetSeries()
{
    m_seriesHasKeptExercise = false;
    m_series.id = newUniqueId();
    m_series.started = m_clock.now();
    m_series.ended.reset();
    m_series.finished = false;
    m_series.points = 0;
}

double ExerciseLog::answerSpeed(bool timeLimit) const
{
    const double limit = timeLimit ? MainScreenState::kCountdownTicks * durations::kCountdownTick
                                   : durations::kSlowAnswer;
    const auto taken = static_cast<double>(rowTimeMs());
    return std::clamp(1.0 - taken / limit, 0.0, 1.0);
}

double ExerciseLog::secondsTaken() const
{
    return static_cast<double>(rowTimeMs()) / 1000.0;
}

bool ExerciseLog::keep(ExerciseRecord exercise, const std::string& child, int points, bool last,
                       ladder::Challenge challenge)
{
    exercise.id = newUniqueId();
    exercise.checked = m_clock.now();
    exercise.corrections = m_corrections;
    // From the monotonic clock: a clock set forward or back while the row was shown changes
    // when it was checked, not how long it took.
    exercise.durationMs =
        static_cast<int>(std::min<std::int64_t>(rowTimeMs(), std::numeric_limits<int>::max()));

    // The name is asked after the first series has started: it is taken as it is now.
    m_series.child = child;
    // The series is kept with its first exercise, and so is the setting it began with.
    if (!m_seriesHasKeptExercise)
        m_series.settings.challenge = challenge;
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
