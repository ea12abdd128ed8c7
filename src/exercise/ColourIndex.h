#pragma once

#include <cstdint>

// One of the ten answer colours, 0 to 9, as the palette lists them.
enum class ColourIndex : std::uint8_t {};

inline constexpr int kColourCount = 10;

constexpr int toInt(ColourIndex colour)
{
    return static_cast<int>(colour);
}
