#pragma once

#include "exercise/PatternKinds.h"
#include "ladder/Task.h"

#include <array>
#include <string_view>

// How a family's row is laid out beyond its task and unit.
enum class Variant {
    Usual,    // today's row: whole units up to eight circles, the rest grey
    Short,    // a row of `circles` circles (the copy task)
    FewGrey,  // only `circles` grey circles at the end, more whole units shown
    Middle,   // a grey circle inside the row, not at its end
    FewUnits, // only `circles` whole units shown before the grey circles
};

// One item family of "vanzelf": a task on a repeating unit at one level. Each has a difficulty
// of its own on the ladder's one scale, learned from the children as they play.
struct TaskFamily {
    // How the ratings store knows it. Today's extend rows keep their bare unit, so that ratings
    // kept before the other tasks came stay theirs.
    std::string_view name;
    Task task = Task::Extend;
    std::string_view unit;
    Variant variant = Variant::Usual;
    int circles = 0; // circles for Short and FewGrey, units for FewUnits
};

namespace task_families {

// The families below today's extend rows, and those above them.
inline constexpr auto kEasier = std::to_array<TaskFamily>({
    {"nadoen/AB/4", Task::Copy, "AB", Variant::Short, 4},
    {"nadoen/AB/6", Task::Copy, "AB", Variant::Short, 6},
    {"nadoen/AAB/6", Task::Copy, "AAB", Variant::Short, 6},
    {"nadoen/ABC/6", Task::Copy, "ABC", Variant::Short, 6},
    {"nadoen/AABB/8", Task::Copy, "AABB", Variant::Short, 8},
    {"verder/AB/2", Task::Extend, "AB", Variant::FewGrey, 2},
    {"verder/AB/4", Task::Extend, "AB", Variant::FewGrey, 4},
    {"verder/AAB/2", Task::Extend, "AAB", Variant::FewGrey, 2},
    {"verder/ABC/2", Task::Extend, "ABC", Variant::FewGrey, 2},
});
inline constexpr auto kHarder = std::to_array<TaskFamily>({
    {"verder/ABC/kort", Task::Extend, "ABC", Variant::FewUnits, 2},
    {"verder/ABC/midden", Task::Extend, "ABC", Variant::Middle},
    {"verder/ABCD/midden", Task::Extend, "ABCD", Variant::Middle},
    {"anders/AB", Task::Abstract, "AB"},
    {"anders/AAB", Task::Abstract, "AAB"},
    {"anders/ABB", Task::Abstract, "ABB"},
    {"anders/ABC", Task::Abstract, "ABC"},
    {"anders/AABB", Task::Abstract, "AABB"},
    {"stukje/AB", Task::Unit, "AB"},
    {"stukje/AAB", Task::Unit, "AAB"},
    {"stukje/ABC", Task::Unit, "ABC"},
    {"stukje/AABB", Task::Unit, "AABB"},
    {"stukje/ABCD", Task::Unit, "ABCD"},
});

// The easier families, then today's extend rows (each pattern kind, named by its unit), then
// the harder ones.
constexpr auto all()
{
    std::array<TaskFamily, kEasier.size() + kPatternKinds.size() + kHarder.size()> families{};
    std::size_t next = 0;
    for (const TaskFamily& family : kEasier)
        families[next++] = family;
    for (const std::string_view kind : kPatternKinds)
        families[next++] = TaskFamily{kind, Task::Extend, kind};
    for (const TaskFamily& family : kHarder)
        families[next++] = family;
    return families;
}

} // namespace task_families

// Every family, from the one expected easiest to the one expected hardest: copy before extend
// before abstract before the unit, fewer colours and more shown units easier. The ladder starts
// from this order and learns the real one. A pattern kind added to kPatternKinds is an extend
// family here at once.
inline constexpr auto kTaskFamilies = task_families::all();

// The family of this name; today's extend rows are named by their unit. The first family for a
// name not listed.
constexpr const TaskFamily& taskFamily(std::string_view name)
{
    for (const TaskFamily& family : kTaskFamilies)
        if (family.name == name)
            return family;
    return kTaskFamilies.front();
}
