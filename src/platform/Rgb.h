#pragma once

#include <cstdint>
#include <string>

// A colour as the screens compare it: exact red, green and blue values.
struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    friend constexpr bool operator==(const Rgb&, const Rgb&) = default;

    // "#RRGGBB", the form style sheets take.
    std::string hex() const;
};

constexpr Rgb rgbFromHex(std::uint32_t value)
{
    return Rgb{static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
               static_cast<std::uint8_t>(value)};
}
