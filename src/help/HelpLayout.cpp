#include "help/HelpLayout.h"

#include "platform/Rounding.h"

#include <algorithm>

namespace help {

namespace {
std::uint8_t limited(long long value)
{
    return static_cast<std::uint8_t>(std::clamp(value, 0LL, 255LL));
}
} // namespace

Rgb lineColour(int top)
{
    if (top >= kWhiteFrom)
        return Rgb{255, 255, 255};
    if (top <= kBlackUpTo)
        return Rgb{0, 0, 0};
    const auto a = limited(roundHalfEven(top * 255.0 / 235.0));
    const auto c = limited(roundHalfEven(top * 255.0 / 25.0));
    return Rgb{a, a, c};
}

float centredLeft(int panelWidth, float textWidth)
{
    return static_cast<float>(panelWidth) / 2.0f - textWidth / 2.0f;
}

} // namespace help
