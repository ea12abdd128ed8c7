#pragma once

// Layouts are drawn up in twips, 15 to a pixel at 96 dots per inch, and drawn at the run's
// scale factor: px = twips / 15 x s. Every position, size, line width and font size goes
// through here, so that every screen follows the one value.
constexpr int kTwipsPerPixel = 15;

// The run's scale factor; 1 draws the layouts at their design size.
double layoutScale();
void setLayoutScale(double scale);
// Whether the scale follows the size of the main screen (it does unless fixed for the run).
bool layoutScaleFollowsScreen();
void setLayoutScaleFollowsScreen(bool follows);

// Twips to whole pixels at the run's scale, the nearest pixel.
int twips(int value);

// A text's pixel size at the run's scale, from its size at scale 1. Below scale 1 no text
// shrinks under 11 pixels (or its own size, if smaller): smaller is not readable.
constexpr double kSmallestTextPixels = 11.0;
int textPixels(double pixelsAtOne);

// A line width of the layouts, given in pixels at scale 1: never thinner than one pixel.
int linePixels(int pixelsAtOne);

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
