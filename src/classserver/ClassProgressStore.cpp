/*
 * Stands between the program and this computer's progress store, passing calls on to it. Writes
 * whose result goes through wrote() also announce themselves with m_written. Reads return the
 * local answer unchanged, except difficulties(), which lays the class's values over the local
 * ones.
 */
#include "classserver/ClassProgressStore.h"

#include <algorithm>

ClassProgressStore::ClassProgressStore(ProgressStore& local, std::function<void()> written)
    : m_local(local), m_written(std::move(written))
{
}

// The local write has finished by the time its result arrives here, so the callback finds the rows
// in place; a failed write calls nothing.
bool ClassProgressStore::wrote(bool ok)
{
    if (ok && m_written)
        m_written();
    return ok;
}

bool ClassProgressStore::recordExercise(const SeriesRecord& series, const ExerciseRecord& exercise)
{
    return wrote(m_local.recordExercise(series, exercise));
}

bool ClassProgressStore::endSeries(const SeriesRecord& series)
{
    return wrote(m_local.endSeries(series));
}

std::optional<std::vector<ChildSummary>> ClassProgressStore::children()
{
    return m_local.children();
}

std::optional<std::vector<DayTotals>> ClassProgressStore::days(const std::string& childKey,
                                                               const std::string& fromDay)
{
    return m_local.days(childKey, fromDay);
}

std::optional<std::vector<PatternTotals>> ClassProgressStore::patterns(const std::string& childKey,
                                                                       const std::string& fromDay)
{
    return m_local.patterns(childKey, fromDay);
}

std::optional<std::vector<SeriesSummary>>
ClassProgressStore::recentSeries(const std::string& childKey, int limit)
{
    return m_local.recentSeries(childKey, limit);
}

bool ClassProgressStore::forEachExercise(const std::string& childKey,
                                         const std::function<void(const ExerciseRow&)>& row)
{
    return m_local.forEachExercise(childKey, row);
}

bool ClassProgressStore::deleteChild(const std::string& childKey)
{
    // The local result is dropped and m_written is not called: false here does not mean that the
    // local rows are still there.
    m_local.deleteChild(childKey);
    return false;
}

bool ClassProgressStore::mergeChild(const std::string& fromKey, const std::string& intoKey)
{
    m_local.mergeChild(fromKey, intoKey);
    return false;
}

std::optional<Rating> ClassProgressStore::ability(const std::string& child)
{
    return m_local.ability(child);
}

std::optional<std::vector<AbilityPoint>>
ClassProgressStore::abilityHistory(const std::string& child)
{
    return m_local.abilityHistory(child);
}

bool ClassProgressStore::setAbility(const std::string& child, const Rating& rating,
                                    const std::vector<AbilityPoint>& history)
{
    return wrote(m_local.setAbility(child, rating, history));
}

std::optional<std::vector<KindDifficulty>> ClassProgressStore::difficulties()
{
    auto kinds = m_local.difficulties();
    // A failed local read stays a failure, even when class values are at hand.
    if (!kinds || !m_classRead)
        return kinds;
    const auto classKinds = m_classRead();
    if (!classKinds)
        return kinds;
    // With local A 0.5 and B 1.0, and class B 1.4 and C 0.2, the result is A 0.5, B 1.4, C 0.2.
    for (const KindDifficulty& learned : *classKinds) {
        const auto own = std::find_if(kinds->begin(), kinds->end(), [&](const KindDifficulty& k) {
            return k.kind == learned.kind;
        });
        // Adding may move the vector's elements, so the search starts afresh for each kind.
        if (own == kinds->end())
            kinds->push_back(learned);
        else
            own->rating = learned.rating;
    }
    return kinds;
}

bool ClassProgressStore::setDifficulty(const std::string& kind, const Rating& rating)
{
    // Stored locally, but difficulties() keeps answering with the class's value for a kind that
    // has one.
    return wrote(m_local.setDifficulty(kind, rating));
}
