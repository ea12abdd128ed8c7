#pragma once

#include "platform/Rgb.h"

// Where and in which colour the help lines stand on the panel, in pixels.
namespace help {

constexpr int kFontPoints = 12;
// The font size in points is used as a number of pixels, plus 6 between the lines.
constexpr int kLinePitch = kFontPoints + 6;
// Above this height a line is drawn white.
constexpr int kWhiteFrom = 245;
// At or above this height a line is black.
constexpr int kBlackUpTo = 30;
// The last line above this height ends a pass.
constexpr int kPassEndAbove = -25;

// Top of line `index` (1-based).
constexpr int lineTop(int index, int scrollOffset)
{
    return kLinePitch * index + scrollOffset;
}

// White near the bottom, bluish white turning blue as it rises, black in the top strip.
Rgb lineColour(int top);

// Left edge of a centred line; negative for a line wider than the panel.
float centredLeft(int panelWidth, float textWidth);

} // namespace help
