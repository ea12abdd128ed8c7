/*
 * Checks the blue-to-black background in its two steps: gradientBands cuts a height in twips into
 * overlapping bands, and gradientRows paints those bands in order onto pixel rows. Small heights
 * and hand-made bands give exact values, while the full panel is checked for its ends and for an
 * even fall.
 */
#include "help/HelpGradient.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace help;

namespace {
std::vector<int> blues(const std::vector<GradientBand>& bands)
{
    std::vector<int> levels;
    for (const GradientBand& band : bands)
        levels.push_back(band.blue);
    return levels;
}
} // namespace

TEST(HelpGradient, BandsRunFromBlueToBlackFiveTwipsApart)
{
    const std::vector<GradientBand> bands =
        gradientBands(kGradientWidthTwips, kGradientHeightTwips);
    // 4155 / 5 + 1 = 832 bands. Each starts one twip above its y and ends 5 below it, so
    // neighbours share a twip and leave no gap.
    ASSERT_EQ(bands.size(), 832u); // y = 0, 5, ..., 4155
    const GradientBand& first = bands.front();
    EXPECT_EQ(first.left, -1);
    EXPECT_EQ(first.right, kGradientWidthTwips);
    EXPECT_EQ(first.top, -1);
    EXPECT_EQ(first.bottom, 5);
    EXPECT_EQ(first.blue, 255);
    EXPECT_EQ(bands.back().top, 4154);
    EXPECT_EQ(bands.back().blue, 0);
    for (std::size_t k = 1; k < bands.size(); ++k) {
        EXPECT_EQ(bands[k].top, bands[k - 1].top + kGradientBandStep);
        EXPECT_LE(bands[k].blue, bands[k - 1].blue);
        // The exact level falls by about 0.3 a band, so after rounding two neighbours differ by 0
        // or 1.
        EXPECT_LE(bands[k - 1].blue - bands[k].blue, 1) << k;
    }
}

TEST(HelpGradient, LevelsRoundHalfToEven)
{
    // Height 10: the step is -127.5, so the middle band lands on a half.
    EXPECT_EQ(blues(gradientBands(100, 10)), (std::vector<int>{255, 128, 0}));
    // Height 12: the step is -106.25; 148.75 rounds up, 42.5 to the even 42.
    EXPECT_EQ(blues(gradientBands(100, 12)), (std::vector<int>{255, 149, 42}));
    EXPECT_EQ(blues(gradientBands(100, 15)), (std::vector<int>{255, 170, 85, 0}));
    // A height of 0 gives no bands at all, although the step is a division by the height.
    EXPECT_TRUE(gradientBands(100, 0).empty());
}

TEST(HelpGradient, LaterBandsPaintOverTheRowsTheyShareWithEarlierOnes)
{
    // The values are left, right, top, bottom and blue. Row 1 belongs to both bands and gets 7
    // because the second is painted last; the other order would give 9.
    const std::vector<GradientBand> bands = {{-1, 50, -1, 5, 9}, {-1, 50, 4, 10, 7}};
    // 5 twips to a pixel: the first band covers rows 0-1, the second rows 1-2 (cut at 2 rows).
    EXPECT_EQ(gradientRows(bands, 2, 5), (std::vector<std::uint8_t>{9, 7}));
}

TEST(HelpGradient, ThePanelRowsFallEvenlyFromBlueToBlack)
{
    // 277 rows of 15 twips make 4155, the y of the last band.
    const std::vector<std::uint8_t> rows =
        gradientRows(gradientBands(kGradientWidthTwips, kGradientHeightTwips), 277, 15);
    ASSERT_EQ(rows.size(), 277u);
    EXPECT_EQ(rows.front(), 255);
    EXPECT_LE(rows.back(), 2);
    for (std::size_t r = 1; r < rows.size(); ++r) {
        EXPECT_LE(rows[r], rows[r - 1]) << r;
        // A row spans three band steps, a fall of about 0.9, so 2 leaves room for rounding.
        EXPECT_LE(rows[r - 1] - rows[r], 2) << r;
    }
}
