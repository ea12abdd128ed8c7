#pragma once

#include "exercise/ColourIndex.h"
#include "platform/Rgb.h"

#include <array>
#include <cstddef>

// The ten answer colours by ColourIndex.
inline constexpr std::array<Rgb, kColourCount> Palette = {
    rgbFromHex(0xFFE0C0), rgbFromHex(0xC0FFC0), rgbFromHex(0xFF8000), rgbFromHex(0x00FF00),
    rgbFromHex(0x0000FF), rgbFromHex(0xFF0000), rgbFromHex(0x00FFFF), rgbFromHex(0xFFC0FF),
    rgbFromHex(0x8080FF), rgbFromHex(0xFFFF00)};

constexpr Rgb paletteColour(ColourIndex colour)
{
    return Palette[static_cast<std::size_t>(toInt(colour))];
}

// The colour each choice circle, shpKeuze(0) to shpKeuze(9), offers.
inline constexpr std::array<ColourIndex, kColourCount> ChoiceIndices = {
    ColourIndex{5}, ColourIndex{0}, ColourIndex{9}, ColourIndex{3}, ColourIndex{6},
    ColourIndex{8}, ColourIndex{1}, ColourIndex{2}, ColourIndex{4}, ColourIndex{7}};

// Fill colours of the choice circles.
inline constexpr std::array<Rgb, kColourCount> ChoiceColours = [] {
    std::array<Rgb, kColourCount> colours{};
    for (std::size_t k = 0; k < colours.size(); ++k)
        colours[k] = paletteColour(ChoiceIndices[k]);
    return colours;
}();
static_assert(ChoiceColours[0] == rgbFromHex(0xFF0000) && ChoiceColours[9] == rgbFromHex(0xFFC0FF));

// The Dutch names of the choice colours, in the same order; said aloud when one is chosen.
inline constexpr std::array<const char*, kColourCount> ChoiceNames = {
    "rood", "perzik",     "geel",   "groen", "lichtblauw",
    "lila", "lichtgroen", "oranje", "blauw", "roze"};

// An unfilled circle; none of the ten answer colours.
inline constexpr Rgb Grey = rgbFromHex(0xC0C0C0);
