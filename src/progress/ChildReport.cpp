#include "progress/ChildReport.h"

#include "ladder/Ladder.h"
#include "progress/ProgressFigures.h"
#include "progress/ProgressStore.h"
#include "progress/ProgressTotals.h"

#include <algorithm>
#include <tuple>

namespace {
constexpr int kHardPatterns = 3;
constexpr int kLastSeries = 5;
constexpr int kTriesToSay = 3;

bool mastered(const PatternTotals& p)
{
    return p.tried >= kTriesToSay && 4 * p.right >= 3 * p.tried;
}

// A harder pattern has more colours, then a longer unit.
auto hardness(const PatternTotals& p)
{
    return std::make_tuple(p.colours, p.unit.size(), p.unit);
}

std::string canDo(const std::string& unit)
{
    return "maakt " + spacedUnit(unit) + " verder";
}

// The hardest kind this ability makes right three times in four; empty when none.
std::string hardestKindWithin(double ability, std::vector<KindDifficulty> kinds)
{
    std::sort(kinds.begin(), kinds.end(), [](const KindDifficulty& a, const KindDifficulty& b) {
        return a.rating.value < b.rating.value;
    });
    std::string best;
    for (const KindDifficulty& k : kinds)
        if (ladder::chanceRight(ability, k.rating.value) >= ladder::kTargetChance)
            best = k.kind;
    return best;
}
} // namespace

std::string spacedUnit(const std::string& unit)
{
    std::string out;
    for (char c : unit) {
        if (!out.empty())
            out += ' ';
        out += c;
    }
    return out;
}

std::string levelInWords(const std::optional<Rating>& ability,
                         const std::vector<KindDifficulty>& kinds,
                         const std::vector<PatternTotals>& patterns)
{
    if (ability && ability->count > 0 && !kinds.empty()) {
        const std::string kind = hardestKindWithin(ability->value, kinds);
        if (!kind.empty())
            return canDo(kind);
        const auto easiest = std::min_element(kinds.begin(), kinds.end(),
                                              [](const KindDifficulty& a, const KindDifficulty& b) {
                                                  return a.rating.value < b.rating.value;
                                              });
        return "oefent nog met " + spacedUnit(easiest->kind);
    }
    const PatternTotals* best = nullptr;
    for (const PatternTotals& p : patterns)
        if (mastered(p) && (!best || hardness(p) > hardness(*best)))
            best = &p;
    return best ? canDo(best->unit) : std::string();
}

std::optional<ChildReport> makeChildReport(ProgressStore& store, const ChildSummary& child,
                                           const Moment& now)
{
    const auto days = store.days(child.key, "");
    const auto patterns = store.patterns(child.key, "");
    const auto series = store.recentSeries(child.key, kLastSeries);
    const auto ability = store.ability(child.name);
    const auto history = store.abilityHistory(child.name);
    const auto kinds = store.difficulties();
    if (!days || !patterns || !series || !ability || !history || !kinds)
        return std::nullopt;

    ChildReport report;
    report.name = child.name;
    report.madeOn = figures::day(localDay(now));
    report.level = levelInWords(*ability, *kinds, *patterns);
    const bool byLadder = ability->count > 0 && !kinds->empty();
    if (report.level.empty())
        report.level = "heeft nog te weinig gespeeld om dat te zeggen";
    else
        report.levelBasis = byLadder ? "volgens de ladder van \"vanzelf\""
                                     : "volgens de patronen die drie van de vier keer goed gaan";

    report.months = totalsPer(TotalsStep::Month, *days);
    if (report.months.size() >= 2) {
        const DayTotals& first = report.months.front();
        const DayTotals& last = report.months.back();
        report.growth = "Van " + figures::share(first.right, first.exercises) + " goed in " +
                        monthInWords(first.day) + " naar " +
                        figures::share(last.right, last.exercises) + " goed in " +
                        monthInWords(last.day) + ".";
    } else if (report.months.size() == 1) {
        const DayTotals& only = report.months.front();
        report.growth =
            figures::share(only.right, only.exercises) + " goed in " + monthInWords(only.day) + ".";
    }
    // Where the ladder followed the child from the first step, the step then and now.
    if (byLadder && history->size() >= 2) {
        const std::string then = hardestKindWithin(history->front().value, *kinds);
        const std::string nowKind = hardestKindWithin(history->back().value, *kinds);
        if (then != nowKind && !nowKind.empty())
            report.growth += std::string(report.growth.empty() ? "" : " ") + "Eerst " +
                             (then.empty() ? "nog geen patroon" : spacedUnit(then)) + ", nu " +
                             spacedUnit(nowKind) + ".";
    }

    for (const PatternTotals& p : *patterns)
        if (p.tried >= 2 && p.right < p.tried &&
            static_cast<int>(report.hard.size()) < kHardPatterns)
            report.hard.push_back(p);
    report.lastSeries = *series;
    return report;
}
