#include "progress/ProgressWords.h"

#include "exercise/TaskFamilies.h"
#include "ladder/Ladder.h"

#include <algorithm>
#include <tuple>

namespace {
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

const TaskFamily* familyOf(const std::string& kind)
{
    for (const TaskFamily& family : kTaskFamilies)
        if (family.name == kind)
            return &family;
    return nullptr;
}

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
    const std::string unit = spacedUnit(unitOfKind(kind));
    if (!family)
        return "maakt " + unit + " verder";
    switch (family->task) {
    case Task::Copy:
        return "doet " + unit + " na";
    case Task::Extend:
        return family->variant == Variant::Middle ? "vult een gat in " + unit
                                                  : "maakt " + unit + " verder";
    case Task::Abstract:
        return "maakt " + unit + " na in andere kleuren";
    case Task::Unit:
        return "vindt het stukje " + unit;
    }
    return "maakt " + unit + " verder";
}

std::string kindLabel(const std::string& kind)
{
    const TaskFamily* family = familyOf(kind);
    const std::string unit = spacedUnit(unitOfKind(kind));
    if (!family)
        return unit;
    switch (family->task) {
    case Task::Copy:
        return unit + " na";
    case Task::Extend:
        return family->variant == Variant::Middle ? unit + " gat" : unit;
    case Task::Abstract:
        return unit + " anders";
    case Task::Unit:
        return "stukje " + unit;
    }
    return unit;
}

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

std::optional<ChildLevel> childLevel(const std::optional<Rating>& ability,
                                     const std::vector<KindDifficulty>& kinds,
                                     const std::vector<PatternTotals>& patterns)
{
    if (ability && ability->count > 0 && !kinds.empty()) {
        const std::string kind = hardestKindWithin(ability->value, kinds);
        if (!kind.empty())
            return ChildLevel{kindInWords(kind), unitOfKind(kind), true};
        const auto easiest = std::min_element(kinds.begin(), kinds.end(),
                                              [](const KindDifficulty& a, const KindDifficulty& b) {
                                                  return a.rating.value < b.rating.value;
                                              });
        const std::string unit = unitOfKind(easiest->kind);
        return ChildLevel{"oefent nog met " + spacedUnit(unit), unit, true};
    }
    const PatternTotals* best = nullptr;
    for (const PatternTotals& p : patterns)
        if (mastered(p) && (!best || hardness(p) > hardness(*best)))
            best = &p;
    if (!best)
        return std::nullopt;
    return ChildLevel{kindInWords(best->unit), best->unit, false};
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
    if (rows == 0)
        return "Deze week niet gespeeld.";
    std::vector<const PatternTotals*> fresh;
    for (const PatternTotals& p : weekPatterns) {
        const auto ever =
            std::find_if(allPatterns.begin(), allPatterns.end(), [&](const PatternTotals& a) {
                return a.unit == p.unit && a.colours == p.colours;
            });
        if (ever != allPatterns.end() && ever->tried == p.tried)
            fresh.push_back(&p);
    }
    // Easiest first, as the child met them.
    std::sort(fresh.begin(), fresh.end(), [](const PatternTotals* a, const PatternTotals* b) {
        return hardness(*a) < hardness(*b);
    });
    std::vector<std::string> names;
    for (const PatternTotals* p : fresh)
        names.push_back(spacedUnit(p->unit));
    std::string out = "Deze week: " + std::to_string(rows) + (rows == 1 ? " rij, " : " rijen, ") +
                      std::to_string(right) + " goed";
    if (!names.empty())
        out += "; nieuw: " + joinedWithEn(names);
    return out + ".";
}
