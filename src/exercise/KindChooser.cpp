/*
 * Picks the item family of the next row and passes checked answers to the adaptive ladder. A fixed
 * series maps its level straight to a family and leaves the ladder alone. An adaptive one takes
 * the ladder's choice and writes its level and height back to the caller; answered and then
 * ratingsAfter complete that row.
 */
#include "exercise/KindChooser.h"

#include "exercise/PatternKinds.h"

namespace {
// Today's extend rows keep their names, and with them the ratings kept before the other tasks.
std::unique_ptr<AdaptiveLadder> newLadder(RatingsStore& ratings)
{
    // Names go in table order, because the ladder's kind numbers later index kTaskFamilies.
    std::vector<std::string> names;
    for (const TaskFamily& family : kTaskFamilies)
        names.emplace_back(family.name);
    return std::make_unique<AdaptiveLadder>(std::move(names), ratings);
}
} // namespace

// m_ratings must stay declared before m_ladder, which is built on it.
KindChooser::KindChooser(ProgressStore& progress)
    : m_ratings(progress), m_ladder(newLadder(m_ratings))
{
}

void KindChooser::freshLadder()
{
    m_ladder = newLadder(m_ratings);
}

void KindChooser::forgetChild()
{
    freshLadder();
    m_abilityBefore = 0;
}

void KindChooser::seriesStarted(const Series& series)
{
    if (series.adaptive)
        m_ladder->readSetting();
}

const TaskFamily& KindChooser::nextFamily(Series& series, double& ladderHeight,
                                          const std::string& child, std::int64_t nowMs)
{
    if (!series.adaptive)
        return taskFamily(unitForColours(series.level + 1));
    // The name is asked after the first row is laid out: the ladder follows it.
    m_ladder->startChild(child, nowMs);
    const TaskFamily& family = kTaskFamilies[m_ladder->nextKind()];
    // A unit AABC shows three colours, so the level becomes 2.
    series.level = coloursInUnit(family.unit) - 1;
    ladderHeight = m_ladder->shownHeight();
    return family;
}

void KindChooser::answered(const std::string& child, const ladder::Answer& answer,
                           std::int64_t nowMs)
{
    m_ladder->startChild(child, nowMs);
    // Read before the answer goes in, or the record would lose the rating from before this row.
    m_abilityBefore = m_ladder->child().value;
    m_ladder->answered(answer, nowMs);
}

std::optional<RatingsAfter> KindChooser::ratingsAfter(const Series& series) const
{
    // A negative last kind cannot index the table.
    if (!series.adaptive || m_ladder->lastKind() < 0)
        return std::nullopt;
    const auto kind = static_cast<std::size_t>(m_ladder->lastKind());
    return RatingsAfter{m_ladder->child(), std::string(kTaskFamilies[kind].name),
                        m_ladder->kinds()[kind], m_abilityBefore};
}
