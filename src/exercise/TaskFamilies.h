#pragma once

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

// Every family, from the one expected easiest to the one expected hardest: copy before extend
// before abstract before the unit, fewer colours and more shown units easier. The ladder starts
// from this order and learns the real one.
inline constexpr auto kTaskFamilies = std::to_array<TaskFamily>({
    {"nadoen/AB/4", Task::Copy, "AB", Variant::Short, 4},
    {"nadoen/AB/6", Task::Copy, "AB", Variant::Short, 6},
    {"nadoen/AAB/6", Task::Copy, "AAB", Variant::Short, 6},
    {"nadoen/ABC/6", Task::Copy, "ABC", Variant::Short, 6},
    {"nadoen/AABB/8", Task::Copy, "AABB", Variant::Short, 8},
    {"verder/AB/2", Task::Extend, "AB", Variant::FewGrey, 2},
    {"verder/AB/4", Task::Extend, "AB", Variant::FewGrey, 4},
    {"verder/AAB/2", Task::Extend, "AAB", Variant::FewGrey, 2},
    {"verder/ABC/2", Task::Extend, "ABC", Variant::FewGrey, 2},
    {"AB", Task::Extend, "AB"},
    {"AAB", Task::Extend, "AAB"},
    {"ABB", Task::Extend, "ABB"},
    {"ABC", Task::Extend, "ABC"},
    {"AABB", Task::Extend, "AABB"},
    {"AABC", Task::Extend, "AABC"},
    {"ABCC", Task::Extend, "ABCC"},
    {"ABBC", Task::Extend, "ABBC"},
    {"ABAC", Task::Extend, "ABAC"},
    {"ABCB", Task::Extend, "ABCB"},
    {"ABCD", Task::Extend, "ABCD"},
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

// The family of this name; today's extend rows are named by their unit. The first family for a
// name not listed.
constexpr const TaskFamily& taskFamily(std::string_view name)
{
    for (const TaskFamily& family : kTaskFamilies)
        if (family.name == name)
            return family;
    return kTaskFamilies.front();
}
