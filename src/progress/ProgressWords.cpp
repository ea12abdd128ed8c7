/*
 * Puts a child's progress into Dutch phrases. A kind is looked up in kTaskFamilies for its task,
 * variant and unit, and a played pattern brings its own task and unit; both end in wordsFor() for
 * a sentence or labelFor() for a short name. childLevel() chooses what to say from the ladder
 * first and from the patterns second, while weekInWords() compares the week's patterns with those
 * of all time. The order given by hardness() decides both which pattern stands for the child and
 * how new ones are listed.
 */
#include "progress/ProgressWords.h"

#include "exercise/TaskFamilies.h"
#include "ladder/Ladder.h"

#include <algorithm>
#include <tuple>

namespace {
constexpr int kTriesToSay = 3;

bool mastered(const PatternTotals& p)
{
    // Three quarters in whole numbers, without rounding: 3 right of 4 passes (12 >= 12), 2 of 3
    // does not (8 < 9), so three tries must all be right.
    return p.tried >= kTriesToSay && 4 * p.right >= 3 * p.tried;
}

// A harder pattern comes later among the tasks, then has more colours, then a longer unit.
auto hardness(const PatternTotals& p)
{
    // Compared from left to right; the unit's own text comes last, so that patterns of equal
    // length still have a fixed order.
    return std::make_tuple(static_cast<int>(p.task), p.colours, p.unit.size(), p.unit);
}

std::string wordsFor(Task task, Variant variant, const std::string& unit)
{
    const std::string spaced = spacedUnit(unit);
    switch (task) {
    case Task::Copy:
        return "doet " + spaced + " na";
    case Task::Extend:
        // Only this task leaves the switch, as its words depend on the variant too.
        break;
    case Task::Abstract:
        return "maakt " + spaced + " na in andere kleuren";
    case Task::Unit:
        return "vindt het stukje " + spaced;
    }
    return variant == Variant::Middle ? "vult een gat in " + spaced : "maakt " + spaced + " verder";
}

std::string labelFor(Task task, Variant variant, const std::string& unit)
{
    const std::string spaced = spacedUnit(unit);
    switch (task) {
    case Task::Copy:
        return spaced + " na";
    case Task::Extend:
        break;
    case Task::Abstract:
        return spaced + " anders";
    case Task::Unit:
        return "stukje " + spaced;
    }
    return variant == Variant::Middle ? spaced + " gat" : spaced;
}

// Points into kTaskFamilies, so there is nothing to free; null for an unknown name, which each
// caller turns into its own fallback.
const TaskFamily* familyOf(const std::string& kind)
{
    for (const TaskFamily& family : kTaskFamilies)
        if (family.name == kind)
            return &family;
    return nullptr;
}

// One part stands alone, two become "a en b" and three "a, b en c".
std::string joinedWithEn(const std::vector<std::string>& parts)
{
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            out += i + 1 == parts.size() ? " en " : ", ";
        out += parts[i];
    }
    return out;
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

std::string unitOfKind(const std::string& kind)
{
    const TaskFamily* family = familyOf(kind);
    return family ? std::string(family->unit) : kind;
}

std::string kindInWords(const std::string& kind)
{
    const TaskFamily* family = familyOf(kind);
    return family ? wordsFor(family->task, family->variant, std::string(family->unit))
                  : wordsFor(Task::Extend, Variant::Usual, kind);
}

std::string kindLabel(const std::string& kind)
{
    const TaskFamily* family = familyOf(kind);
    return family ? labelFor(family->task, family->variant, std::string(family->unit))
                  : labelFor(Task::Extend, Variant::Usual, kind);
}

// Uses the usual variant throughout, so a played pattern is never labelled as a gap.
std::string patternLabel(const PatternTotals& pattern)
{
    return labelFor(pattern.task, Variant::Usual, pattern.unit);
}

// The kinds come by value because they are sorted here.
std::string hardestKindWithin(double ability, std::vector<KindDifficulty> kinds)
{
    std::sort(kinds.begin(), kinds.end(), [](const KindDifficulty& a, const KindDifficulty& b) {
        return a.rating.value < b.rating.value;
    });
    std::string best;
    // Runs from easy to hard without stopping, so the last kind that reaches the target chance is
    // the one kept.
    for (const KindDifficulty& k : kinds)
        if (ladder::chanceRight(ability, k.rating.value) >= ladder::kTargetChance)
            best = k.kind;
    return best;
}

std::optional<ChildLevel> childLevel(const std::optional<Rating>& ability,
                                     const std::vector<KindDifficulty>& kinds,
                                     const std::vector<PatternTotals>& patterns)
{
    // A count of 0 means never rated, and the value then says nothing about the child. With a
    // rating and at least one kind, an answer always comes from this block and the patterns are
    // not looked at.
    if (ability && ability->count > 0 && !kinds.empty()) {
        const std::string kind = hardestKindWithin(ability->value, kinds);
        if (!kind.empty())
            return ChildLevel{kindInWords(kind), unitOfKind(kind), true};
        // Even the easiest kind is below the target chance, so it is named as what the child is
        // still practising. kinds is not empty here, so there is an element to point at.
        const auto easiest = std::min_element(kinds.begin(), kinds.end(),
                                              [](const KindDifficulty& a, const KindDifficulty& b) {
                                                  return a.rating.value < b.rating.value;
                                              });
        const std::string unit = unitOfKind(easiest->kind);
        return ChildLevel{"oefent nog met " + spacedUnit(unit), unit, true};
    }
    const PatternTotals* best = nullptr;
    // Takes the hardest mastered pattern whatever the order of the list; the pointer refers to the
    // caller's vector and is used only within this call.
    for (const PatternTotals& p : patterns)
        if (mastered(p) && (!best || hardness(p) > hardness(*best)))
            best = &p;
    if (!best)
        return std::nullopt;
    return ChildLevel{wordsFor(best->task, Variant::Usual, best->unit), best->unit, false};
}

std::string levelInWords(const std::optional<Rating>& ability,
                         const std::vector<KindDifficulty>& kinds,
                         const std::vector<PatternTotals>& patterns)
{
    const auto level = childLevel(ability, kinds, patterns);
    return level ? level->words : std::string();
}

std::string weekInWords(const std::vector<DayTotals>& weekDays,
                        const std::vector<PatternTotals>& weekPatterns,
                        const std::vector<PatternTotals>& allPatterns)
{
    int rows = 0;
    int right = 0;
    for (const DayTotals& d : weekDays) {
        rows += d.exercises;
        right += d.right;
    }
    // Ends early, so that a week without play is not reported as 0 rows.
    if (rows == 0)
        return "Deze week niet gespeeld.";
    std::vector<const PatternTotals*> fresh;
    for (const PatternTotals& p : weekPatterns) {
        // The number of colours is part of the match, so a known unit in another number of colours
        // counts as a pattern of its own.
        const auto ever =
            std::find_if(allPatterns.begin(), allPatterns.end(), [&](const PatternTotals& a) {
                return a.task == p.task && a.unit == p.unit && a.colours == p.colours;
            });
        // Equal counts mean no try before this week: 5 now and 5 ever is new, 5 now and 12 ever is
        // not. Both lists must therefore come from the same state of the store; a pattern missing
        // from allPatterns is not called new.
        if (ever != allPatterns.end() && ever->tried == p.tried)
            fresh.push_back(&p);
    }
    // Easiest first, as the child met them.
    std::sort(fresh.begin(), fresh.end(), [](const PatternTotals* a, const PatternTotals* b) {
        return hardness(*a) < hardness(*b);
    });
    std::vector<std::string> names;
    for (const PatternTotals* p : fresh)
        names.push_back(patternLabel(*p));
    std::string out = "Deze week: " + std::to_string(rows) + (rows == 1 ? " rij, " : " rijen, ") +
                      std::to_string(right) + " goed";
    if (!names.empty())
        out += "; nieuw: " + joinedWithEn(names);
    return out + ".";
}
