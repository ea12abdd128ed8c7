#include "progress/ClassProgressStore.h"

#include <algorithm>

namespace {
// After the server failed to answer, the view reads locally this long before asking again.
constexpr auto kServerRest = std::chrono::seconds(30);
} // namespace

ClassProgressStore::ClassProgressStore(ProgressStore& local, ProgressStore& server,
                                       std::function<void()> written, Clock clock)
    : m_local(local), m_server(server), m_written(std::move(written)), m_clock(std::move(clock))
{
}

template <typename Read> auto ClassProgressStore::read(const Read& read)
{
    if (m_clock() >= m_serverAwayUntil) {
        auto answer = read(m_server);
        if (answer) {
            m_serverAnswered = true;
            return answer;
        }
        m_serverAwayUntil = m_clock() + kServerRest;
    }
    m_serverAnswered = false;
    return read(m_local);
}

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
    return read([](ProgressStore& store) { return store.children(); });
}

std::optional<std::vector<DayTotals>> ClassProgressStore::days(const std::string& childKey,
                                                               const std::string& fromDay)
{
    return read([&](ProgressStore& store) { return store.days(childKey, fromDay); });
}

std::optional<std::vector<PatternTotals>> ClassProgressStore::patterns(const std::string& childKey,
                                                                       const std::string& fromDay)
{
    return read([&](ProgressStore& store) { return store.patterns(childKey, fromDay); });
}

std::optional<std::vector<SeriesSummary>>
ClassProgressStore::recentSeries(const std::string& childKey, int limit)
{
    return read([&](ProgressStore& store) { return store.recentSeries(childKey, limit); });
}

bool ClassProgressStore::forEachExercise(const std::string& childKey,
                                         const std::function<void(const ExerciseRow&)>& row)
{
    // Rows already handed on cannot be taken back, so the server gets one try.
    if (m_clock() >= m_serverAwayUntil) {
        int handed = 0;
        if (m_server.forEachExercise(childKey, [&](const ExerciseRow& r) {
                ++handed;
                row(r);
            })) {
            m_serverAnswered = true;
            return true;
        }
        m_serverAwayUntil = m_clock() + kServerRest;
        if (handed > 0)
            return false;
    }
    m_serverAnswered = false;
    return m_local.forEachExercise(childKey, row);
}

bool ClassProgressStore::deleteChild(const std::string& childKey)
{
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
    if (m_classRead && m_clock() >= m_serverAwayUntil) {
        m_classKinds = m_classRead();
        m_classRead = nullptr;
        if (!m_classKinds)
            m_serverAwayUntil = m_clock() + kServerRest;
    }
    if (!kinds || !m_classKinds)
        return kinds;
    for (const KindDifficulty& learned : *m_classKinds) {
        const auto own = std::find_if(kinds->begin(), kinds->end(), [&](const KindDifficulty& k) {
            return k.kind == learned.kind;
        });
        if (own == kinds->end())
            kinds->push_back(learned);
        else
            own->rating = learned.rating;
    }
    return kinds;
}

bool ClassProgressStore::setDifficulty(const std::string& kind, const Rating& rating)
{
    return wrote(m_local.setDifficulty(kind, rating));
}
