#pragma once

// Layouts are drawn up in twips, 15 to a pixel at 96 dots per inch. Every position goes
// through here so that the whole layout can be scaled in one place.
constexpr int kTwipsPerPixel = 15;

constexpr int twips(int value)
{
    return value >= 0 ? (value + kTwipsPerPixel / 2) / kTwipsPerPixel
                      : -((-value + kTwipsPerPixel / 2) / kTwipsPerPixel);
}

// A rectangle of a layout, in twips.
struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};
