#pragma once

#include "exercise/ColourIndex.h"
#include "exercise/Exercise.h"
#include "exercise/TaskFamilies.h"
#include "exercise/TaskRows.h"

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Rows written as letters: A is the first colour of the shuffle, B the second, ... J the tenth;
// '-' a grey circle.
namespace letters {

// A, B, C, D are the colours 9, 0, 1, 2; E to J the colours 3 to 8.
inline constexpr std::array<ColourIndex, kColourCount> kShuffled = {
    ColourIndex{9}, ColourIndex{0}, ColourIndex{1}, ColourIndex{2}, ColourIndex{3},
    ColourIndex{4}, ColourIndex{5}, ColourIndex{6}, ColourIndex{7}, ColourIndex{8}};

inline ColourIndex colour(char letter)
{
    return kShuffled[static_cast<std::size_t>(letter - 'A')];
}
inline char letter(ColourIndex colour)
{
    return static_cast<char>('A' + (toInt(colour) + 1) % kColourCount);
}

inline std::vector<ColourIndex> row(std::string_view text)
{
    std::vector<ColourIndex> out;
    for (const char c : text)
        out.push_back(colour(c));
    return out;
}
inline std::vector<std::optional<ColourIndex>> made(std::string_view text)
{
    std::vector<std::optional<ColourIndex>> out;
    for (const char c : text)
        out.push_back(c == '-' ? std::nullopt : std::optional(colour(c)));
    return out;
}
inline std::array<bool, kColourCount> allowed(std::string_view text)
{
    std::array<bool, kColourCount> out{};
    for (const char c : text)
        out[static_cast<std::size_t>(toInt(colour(c)))] = true;
    return out;
}

// The top row as the child sees it, as long as it is shown.
inline std::string shown(const Exercise& e)
{
    std::string out;
    for (int i = 0; i < e.shownCircles; ++i) {
        const auto& circle = e.filled[static_cast<std::size_t>(i)];
        out += circle ? letter(*circle) : '-';
    }
    return out;
}
// The right colours of the shown circles.
inline std::string right(const Exercise& e)
{
    std::string out;
    for (int i = 0; i < e.shownCircles; ++i)
        out += letter(e.pattern[static_cast<std::size_t>(i)]);
    return out;
}
inline std::string working(const Exercise& e)
{
    std::string out;
    for (int i = 0; i < e.workingLength; ++i) {
        const auto& circle = e.working[static_cast<std::size_t>(i)];
        out += circle ? letter(*circle) : '-';
    }
    return out;
}
// The offered colours (by the choice circles that offer them) as letters, "*" for all ten.
inline std::string offered(const Exercise& e)
{
    std::string out;
    for (char c = 'A'; c < 'A' + kColourCount; ++c)
        if (offersColour(e, colour(c)))
            out += c;
    return out.size() == kColourCount ? "*" : out;
}

inline const TaskFamily& family(std::string_view name)
{
    for (const TaskFamily& f : kTaskFamilies)
        if (f.name == name)
            return f;
    throw std::invalid_argument(std::string(name));
}

} // namespace letters
