#include "platform/Twips.h"

#include <algorithm>
#include <cmath>

int twipsToPixels(int value, double scale)
{
    return static_cast<int>(std::lround(value * scale / kTwipsPerPixel));
}

int textPixelsAt(double pixelsAtOne, double scale)
{
    double pixels = pixelsAtOne * scale;
    if (scale < 1.0)
        pixels = std::max(pixels, std::min(pixelsAtOne, kSmallestTextPixels));
    return std::max(1, static_cast<int>(std::lround(pixels)));
}

int linePixelsAt(int pixelsAtOne, double scale)
{
    return std::max(1, static_cast<int>(std::lround(pixelsAtOne * scale)));
}

double scaleToFit(int width, int height)
{
    return std::min(double(width) * kTwipsPerPixel / kMainBoxWidthTwips,
                    double(height) * kTwipsPerPixel / kMainBoxHeightTwips);
}
