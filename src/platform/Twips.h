#pragma once

// Layouts are drawn up in twips, 15 to a pixel at 96 dots per inch, and drawn at a screen's
// scale factor: px = twips / 15 x s.
constexpr int kTwipsPerPixel = 15;

// Twips to whole pixels at scale s, the nearest pixel.
int twipsToPixels(int value, double scale);

// A text's pixel size at scale s, from its size at scale 1. Below scale 1 no text shrinks
// under 11 pixels (or its own size, if smaller): smaller is not readable.
constexpr double kSmallestTextPixels = 11.0;
int textPixelsAt(double pixelsAtOne, double scale);

// A line width of the layouts, given in pixels at scale 1, at scale s: never thinner than one
// pixel.
int linePixelsAt(int pixelsAtOne, double scale);

// The main screen's controls occupy a box of 12000 x 8400 twips (800 x 560 pixels at scale 1).
constexpr int kMainBoxWidthTwips = 12000;
constexpr int kMainBoxHeightTwips = 8400;

// The largest scale at which the main screen's box fits an area of width x height pixels.
double scaleToFit(int width, int height);

// A rectangle of a layout, in twips.
struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};
