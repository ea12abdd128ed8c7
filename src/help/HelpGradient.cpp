#include "help/HelpGradient.h"

#include "platform/Rounding.h"

#include <algorithm>
#include <cstdint>

namespace help {

std::vector<GradientBand> gradientBands(int widthTwips, int heightTwips)
{
    // 16-bit working values and a single-precision level, so the last band lands on 0
    // exactly as the arithmetic of the original surface did.
    const auto height = static_cast<std::int16_t>(heightTwips);
    std::vector<GradientBand> bands;
    if (height <= 0)
        return bands;
    float level = 255.0f;
    const auto step = static_cast<float>(-1275.0 / height);
    for (std::int16_t y = 0; y <= height; y = static_cast<std::int16_t>(y + kGradientBandStep)) {
        const auto blue = static_cast<std::uint8_t>(std::clamp(roundHalfEven(level), 0LL, 255LL));
        bands.push_back(GradientBand{-1, widthTwips, y - 1, y + kGradientBandStep, blue});
        level += step;
        if (y > INT16_MAX - kGradientBandStep)
            break;
    }
    return bands;
}

std::vector<std::uint8_t> gradientRows(const std::vector<GradientBand>& bands, int rows,
                                       double twipsPerPixel)
{
    std::vector<std::uint8_t> blue(static_cast<std::size_t>(std::max(rows, 0)), 0);
    for (const GradientBand& band : bands) {
        const auto first = roundHalfEven(band.top / twipsPerPixel);
        const auto last = roundHalfEven(band.bottom / twipsPerPixel);
        for (auto row = std::max(first, 0LL); row <= std::min<long long>(last, rows - 1); ++row)
            blue[static_cast<std::size_t>(row)] = band.blue;
    }
    return blue;
}

} // namespace help
