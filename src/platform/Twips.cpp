#include "platform/Twips.h"

#include <algorithm>
#include <cmath>

namespace {
double g_scale = 1.0;
bool g_follows = false;
} // namespace

double layoutScale()
{
    return g_scale;
}

void setLayoutScale(double scale)
{
    g_scale = scale;
}

bool layoutScaleFollowsScreen()
{
    return g_follows;
}

void setLayoutScaleFollowsScreen(bool follows)
{
    g_follows = follows;
}

int twips(int value)
{
    return static_cast<int>(std::lround(value * g_scale / kTwipsPerPixel));
}

int textPixels(double pixelsAtOne)
{
    double pixels = pixelsAtOne * g_scale;
    if (g_scale < 1.0)
        pixels = std::max(pixels, std::min(pixelsAtOne, kSmallestTextPixels));
    return std::max(1, static_cast<int>(std::lround(pixels)));
}

int linePixels(int pixelsAtOne)
{
    return std::max(1, static_cast<int>(std::lround(pixelsAtOne * g_scale)));
}

double scaleToFit(int width, int height)
{
    return std::min(double(width) * kTwipsPerPixel / kMainBoxWidthTwips,
                    double(height) * kTwipsPerPixel / kMainBoxHeightTwips);
}
