#pragma once

#include <cstdint>
#include <vector>

// The blue-to-black background of the help panel, worked out in twips and laid onto pixel rows.
namespace help {

// Inner size of the background buffer in twips: the 8415 x 4215 surface less its border.
constexpr int kGradientWidthTwips = 8355;
constexpr int kGradientHeightTwips = 4155;
constexpr int kGradientBandStep = 5;

// One painted band: from (left, top) to (right, bottom) in twips, both edges included.
struct GradientBand {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    std::uint8_t blue = 0;
};

// The bands in painting order; later bands overlap the lower edge of earlier ones.
std::vector<GradientBand> gradientBands(int widthTwips, int heightTwips);

// The blue level of each pixel row after painting every band in order; a band covers the rows
// its twip edges round to (halves to even). The gradient is the same across a row.
std::vector<std::uint8_t> gradientRows(const std::vector<GradientBand>& bands, int rows,
                                       double twipsPerPixel);

} // namespace help
