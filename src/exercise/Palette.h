#pragma once

#include "platform/Rgb.h"

#include <array>

// The ten answer colours by ColourIndex, and which choice circle shows each. Both tables hold
// the same ten RGB values: the check compares fill colours for equality.
inline constexpr std::array<Rgb, 10> Palette = {
    rgbFromHex(0xFFE0C0), rgbFromHex(0xC0FFC0), rgbFromHex(0xFF8000), rgbFromHex(0x00FF00),
    rgbFromHex(0x0000FF), rgbFromHex(0xFF0000), rgbFromHex(0x00FFFF), rgbFromHex(0xFFC0FF),
    rgbFromHex(0x8080FF), rgbFromHex(0xFFFF00)};

// Fill colours of the choice circles shpKeuze(0) to shpKeuze(9).
inline constexpr std::array<Rgb, 10> ChoiceColours = {
    rgbFromHex(0xFF0000), rgbFromHex(0xFFE0C0), rgbFromHex(0xFFFF00), rgbFromHex(0x00FF00),
    rgbFromHex(0x00FFFF), rgbFromHex(0x8080FF), rgbFromHex(0xC0FFC0), rgbFromHex(0xFF8000),
    rgbFromHex(0x0000FF), rgbFromHex(0xFFC0FF)};

// The Dutch names of the choice colours, in the same order; said aloud when one is chosen.
inline constexpr std::array<const char*, 10> ChoiceNames = {
    "rood", "perzik",     "geel",   "groen", "lichtblauw",
    "lila", "lichtgroen", "oranje", "blauw", "roze"};

// An unfilled circle; none of the ten answer colours.
inline constexpr Rgb Grey = rgbFromHex(0xC0C0C0);
