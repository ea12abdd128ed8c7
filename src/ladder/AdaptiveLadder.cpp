#include "ladder/AdaptiveLadder.h"

#include <algorithm>
#include <cmath>

namespace {
// Rows a pace is taken over, and the fewest it is taken from.
constexpr std::size_t kPaceRows = 9;
constexpr std::size_t kFewestPaceRows = 3;
constexpr double kSurpriseRows = 10.0;
// How far the aim follows the child's recent surprise, and at most.
constexpr double kAimFollows = 1.0;
constexpr double kAimRange = 0.1;
// The rows of a play the estimate weighs: those further back count for next to nothing (0.99 to
// the thousandth is 4e-5).
constexpr std::size_t kPlayRows = 1000;
// A climb shows at once by this share of the way; a fall by this share, never more than a tenth.
constexpr double kRiseShare = 0.6;
constexpr double kFallShare = 0.4;
// A new child always right so far: each right answer's step is this many times the one before,
// but at most this much (logits, about a kind) above the plain step. Measured over 30 seeds:
// 1.3 and 0.5 raised normal over the families from 2 to 15 and kept uniform at 24; 1.5 and 0.75
// cost uniform four.
constexpr double kClimbGrows = 1.3;
constexpr double kClimbAtMost = 0.5;
} // namespace

AdaptiveLadder::AdaptiveLadder(std::vector<std::string> kinds, RatingsStore& store)
    : m_names(std::move(kinds)), m_store(store), m_kinds(ladder::startingKinds(m_names.size()))
{
}

void AdaptiveLadder::startChild(const std::string& child, std::int64_t nowMs)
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
    m_child = rating && ladder::plausible(*rating) ? ladder::afterTimeAway(*rating, nowMs)
                                                   : ladder::newChild(m_kinds);
    m_challenge = m_store.challenge(child);
    m_target = ladder::targetChance(m_challenge);
    m_recentSeconds.clear();
    m_surprise = 0.0;
    m_surpriseWeight = 0.0;
    m_atStart = m_child;
    m_rows.clear();
    m_rightInPlay = false;
    m_wrongInPlay = false;
    m_climb = 1.0;
    // A name given after the first row keeps that row: its answer is still to come.
    if (m_played.size() > 1)
        m_played.erase(m_played.begin(), m_played.end() - 1);
    m_shown = height();
}

void AdaptiveLadder::readSetting()
{
    if (m_started) {
        m_challenge = m_store.challenge(m_childName);
        m_target = ladder::targetChance(m_challenge);
    }
}

std::size_t AdaptiveLadder::nextKind()
{
    // A child right more often of late than the ratings expect (one who learns, or one the
    // model fits less well) is aimed a little higher, and the other way round.
    const double recent = m_surpriseWeight > 0.0 ? m_surprise / m_surpriseWeight : 0.0;
    const double aim =
        std::clamp(m_target - kAimFollows * recent, m_target - kAimRange, m_target + kAimRange);
    std::size_t kind = ladder::chooseKind(m_child, m_kinds, m_played, aim);
    // At an end the aim does not move the child inwards: the recent surprise of a child at the
    // hardest kind, say, is as often its estimate's error as its own, and a child's error at an
    // end only ever takes it inwards.
    const std::size_t plain = ladder::chooseKind(m_child, m_kinds, m_played, m_target);
    const auto [easiest, hardest] = std::minmax_element(
        m_kinds.begin(), m_kinds.end(),
        [](const ladder::Rating& a, const ladder::Rating& b) { return a.value < b.value; });
    const auto at = [&](auto it) { return static_cast<std::size_t>(it - m_kinds.begin()); };
    if ((plain == at(hardest) && aim > m_target) || (plain == at(easiest) && aim < m_target))
        kind = plain;
    m_played.push_back(static_cast<int>(kind));
    return kind;
}

void AdaptiveLadder::answered(const ladder::Answer& answer, std::int64_t atMs)
{
    if (m_played.empty())
        return;
    const double pace = this->pace();
    const auto kind = static_cast<std::size_t>(m_played.back());
    const double expected = ladder::chanceRight(m_child.value, m_kinds[kind].value);
    const double weight = ladder::answerWeight(answer, pace);
    const double before = m_child.value;
    ladder::update(m_child, m_kinds[kind], answer, pace,
                   ladder::withinReach(m_child.value, m_kinds),
                   m_surpriseWeight > 0.0 ? m_surprise / m_surpriseWeight : 0.0, atMs);
    // Over about the last kSurpriseRows rows, weighted as the ladder weighed them.
    m_surprise = m_surprise * (1.0 - 1.0 / kSurpriseRows) +
                 weight * (ladder::answerScore(answer) - expected);
    m_surpriseWeight = m_surpriseWeight * (1.0 - 1.0 / kSurpriseRows) + weight;
    // Once this play's answers went both ways, the child stands where all of them place it; until
    // then (a child always right so far, say) there is no such place, and the steps climb.
    if (weight > 0.0) {
        // A child never rated starts at the easiest kind wherever it truly stands: while it has
        // been right every time it climbs by growing steps, up to a bound, as each right answer
        // says it stands higher still. The first wrong one ends it, and the estimate over the
        // play then places the child by all its answers, so an overshoot costs a row or two.
        if (m_atStart.count == 0 && !m_wrongInPlay && answer.right) {
            m_child.value += std::min(kClimbAtMost, (m_climb - 1.0) * (m_child.value - before));
            m_climb *= kClimbGrows;
        }
        m_rows.push_back(ladder::PlayedRow{kind, ladder::answerScore(answer), weight});
        if (m_rows.size() > kPlayRows)
            m_rows.erase(m_rows.begin());
        m_rightInPlay = m_rightInPlay || answer.right;
        m_wrongInPlay = m_wrongInPlay || !answer.right;
        if (m_rightInPlay && m_wrongInPlay)
            m_child.value = ladder::playEstimate(m_atStart, m_rows, m_kinds).value;
    }
    if (answer.seconds > 0.0 && !answer.timedOut && !ladder::looksRandom(answer, 0.0)) {
        m_recentSeconds.push_back(answer.seconds);
        if (m_recentSeconds.size() > kPaceRows)
            m_recentSeconds.erase(m_recentSeconds.begin());
    }
    const double now = height();
    if (now >= m_shown)
        m_shown += kRiseShare * (now - m_shown);
    else
        m_shown -= std::min(kLargestFall, kFallShare * (m_shown - now));
}

double AdaptiveLadder::pace() const
{
    if (m_recentSeconds.size() < kFewestPaceRows)
        return 0.0;
    std::vector<double> sorted = m_recentSeconds;
    const auto middle = sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2);
    std::nth_element(sorted.begin(), middle, sorted.end());
    return *middle;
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
