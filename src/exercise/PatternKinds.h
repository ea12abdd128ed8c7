#pragma once

#include <array>
#include <string_view>

// The kinds of pattern, each named by its repeating unit (which is also how the ratings store
// knows it), from the one expected easiest to the one expected hardest. The adaptive ladder
// starts from this order and learns the real one.
inline constexpr std::string_view kPatternKindList[] = {
    "AB", "AAB", "ABB", "ABC", "AABB", "AABC", "ABCC", "ABBC", "ABAC", "ABCB", "ABCD",
};
inline constexpr auto kPatternKinds = std::to_array(kPatternKindList);

// The fixed levels of the settings panel: "2", "3" and "4" colours.
constexpr std::string_view unitForColours(int colours)
{
    return colours <= 2 ? "AB" : colours == 3 ? "ABC" : "ABCD";
}

// How many different colours a unit shows: its last letter, as letters come in order.
constexpr int coloursInUnit(std::string_view unit)
{
    char highest = 'A';
    for (const char letter : unit)
        highest = letter > highest ? letter : highest;
    return highest - 'A' + 1;
}

// The kind's place in kPatternKinds, or -1 for a unit that is not one of them.
constexpr int patternKindIndex(std::string_view unit)
{
    for (std::size_t i = 0; i < kPatternKinds.size(); ++i)
        if (kPatternKinds[i] == unit)
            return static_cast<int>(i);
    return -1;
}
