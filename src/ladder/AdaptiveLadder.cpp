#include "ladder/AdaptiveLadder.h"

#include <algorithm>
#include <cmath>

AdaptiveLadder::AdaptiveLadder(std::vector<std::string> kinds, RatingsStore& store)
    : m_names(std::move(kinds)), m_store(store), m_kinds(ladder::startingKinds(m_names.size()))
{
}

void AdaptiveLadder::startChild(const std::string& child)
{
    if (m_started && child == m_childName)
        return;
    m_started = true;
    m_childName = child;
    m_kinds = ladder::startingKinds(m_names.size());
    const auto kept = m_store.kindRatings();
    for (std::size_t i = 0; i < m_names.size(); ++i) {
        const auto found = kept.find(m_names[i]);
        if (found != kept.end() && ladder::plausible(found->second))
            m_kinds[i] = found->second;
    }
    const auto rating = m_store.childRating(child);
    m_child = rating && ladder::plausible(*rating) ? *rating : ladder::newChild(m_kinds);
}

std::size_t AdaptiveLadder::nextKind()
{
    const std::size_t kind = ladder::chooseKind(m_child, m_kinds, m_beforeLast, m_last);
    m_beforeLast = m_last;
    m_last = static_cast<int>(kind);
    return kind;
}

void AdaptiveLadder::answered(ladder::Answer answer)
{
    if (m_last < 0)
        return;
    const auto kind = static_cast<std::size_t>(m_last);
    ladder::update(m_child, m_kinds[kind], answer, ladder::withinReach(m_child.value, m_kinds));
}

double AdaptiveLadder::height() const
{
    if (m_kinds.size() < 2)
        return 0.0;
    const auto [easiest, hardest] = std::minmax_element(
        m_kinds.begin(), m_kinds.end(),
        [](const ladder::Rating& a, const ladder::Rating& b) { return a.value < b.value; });
    const double span = hardest->value - easiest->value;
    if (span <= 0.0)
        return 0.0;
    const double bottom = ladder::newChild(m_kinds).value;
    return std::clamp((m_child.value - bottom) / span, 0.0, 1.0);
}
