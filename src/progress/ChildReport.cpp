/*
 * Gathers what the store knows of one child and turns it into the sentences and lists of the
 * printed page. A read that fails gives up the whole report, so a page is not made from half the
 * facts. The level is worked out before the growth, because the growth line gets its sentence
 * about the ladder's steps only when the level came from the ladder. The patterns of all time
 * serve three ends: the level, the words on the week and the hard list.
 */
#include "progress/ChildReport.h"

#include "progress/ProgressFigures.h"
#include "progress/ProgressStore.h"
#include "progress/ProgressTotals.h"

namespace {
constexpr int kHardPatterns = 3;
constexpr int kLastSeries = 5;
} // namespace

std::optional<ChildReport> makeChildReport(ProgressStore& store, const ChildSummary& child,
                                           const Moment& now)
{
    const auto days = store.days(child.key, "");
    const auto patterns = store.patterns(child.key, "");
    const auto series = store.recentSeries(child.key, kLastSeries);
    const auto ability = store.ability(child.name);
    const auto history = store.abilityHistory(child.name);
    const auto kinds = store.difficulties();
    // Only a missing optional ends the report here; an empty list or history passes and leads to
    // shorter texts further on.
    if (!days || !patterns || !series || !ability || !history || !kinds)
        return std::nullopt;

    ChildReport report;
    report.name = child.name;
    report.madeOn = figures::day(localDay(now));
    const std::optional<ChildLevel> level = childLevel(*ability, *kinds, *patterns);
    const bool byLadder = level && level->byLadder;
    if (!level) {
        report.level = "heeft nog te weinig gespeeld om dat te zeggen";
    } else {
        report.level = level->words;
        report.levelUnit = level->unit;
        report.levelBasis = byLadder ? "volgens de ladder van \"vanzelf\""
                                     : "volgens de patronen die drie van de vier keer goed gaan";
    }
    const std::string weekFrom = firstDayOf(ProgressPeriod::Week, now);
    const auto weekDays = store.days(child.key, weekFrom);
    const auto weekPatterns = store.patterns(child.key, weekFrom);
    if (!weekDays || !weekPatterns)
        return std::nullopt;
    report.week = weekInWords(*weekDays, *weekPatterns, *patterns);

    report.months = totalsPer(TotalsStep::Month, *days);
    // Only the outer months make the sentence: with March, April and May it runs from March to
    // May, and April shows in report.months alone.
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
        // Both ends are measured against the same present difficulties, so a change of step comes
        // from the child's own value, not from kinds rated anew in between.
        const std::string then = hardestKindWithin(history->front().value, *kinds);
        const std::string nowKind = hardestKindWithin(history->back().value, *kinds);
        if (then != nowKind && !nowKind.empty())
            report.growth += std::string(report.growth.empty() ? "" : " ") + "Eerst " +
                             (then.empty() ? "nog geen patroon" : spacedUnit(unitOfKind(then))) +
                             ", nu " + spacedUnit(unitOfKind(nowKind)) + ".";
    }

    // Keeps the store's order and takes the first three that qualify. 0 right of 1 tried is left
    // out as a single try, 4 of 4 because nothing went wrong; 1 of 2 is kept.
    for (const PatternTotals& p : *patterns)
        if (p.tried >= 2 && p.right < p.tried &&
            static_cast<int>(report.hard.size()) < kHardPatterns)
            report.hard.push_back(p);
    report.lastSeries = *series;
    return report;
}
