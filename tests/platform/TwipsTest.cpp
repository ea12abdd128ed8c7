/*
 * Pins down, with worked numbers, how layout units become pixels at a given scale, how that scale
 * follows from the area, and how rounding and colour text behave. The tests call the functions
 * with fixed values and share no state, so their order does not matter.
 */
#include "platform/Twips.h"
#include "platform/Rgb.h"
#include "platform/Rounding.h"

#include <gtest/gtest.h>

TEST(Twips, LayoutPositionsBecomePixelsAtFifteenTwipsEach)
{
    EXPECT_EQ(twipsToPixels(120, 1.0), 8);
    EXPECT_EQ(twipsToPixels(735, 1.0), 49);
    EXPECT_EQ(twipsToPixels(12000, 1.0), 800);
    EXPECT_EQ(twipsToPixels(8400, 1.0), 560);
    EXPECT_EQ(twipsToPixels(-30, 1.0), -2);
}

TEST(Twips, EveryLengthFollowsTheScale)
{
    const struct {
        double scale;
        int twipsValue;
        // Divided by 15, multiplied by the scale and only then rounded: 735 gives 49, times 1.6 is
        // 78.4, so 78; -30 gives -2, times 2.4 is -4.8, so -5.
        int pixels;
    } cases[] = {
        {1.6, 735, 78},   {1.6, 120, 13},      {1.6, 12000, 1280}, {2.4, 735, 118},
        {2.4, 3120, 499}, {0.9857, 8400, 552}, {2.4, -30, -5},
    };
    for (const auto& c : cases)
        EXPECT_EQ(twipsToPixels(c.twipsValue, c.scale), c.pixels)
            << c.twipsValue << " twips at " << c.scale;
}

TEST(Twips, LineWidthsGrowWithTheScaleButNeverVanish)
{
    EXPECT_EQ(linePixelsAt(1, 0.6), 1);
    EXPECT_EQ(linePixelsAt(1, 2.4), 2);
    EXPECT_EQ(linePixelsAt(2, 2.4), 5);
    EXPECT_EQ(linePixelsAt(2, 1.0), 2);
}

TEST(Twips, TextsGrowWithTheScaleButBelowOneStayReadable)
{
    EXPECT_EQ(textPixelsAt(21, 1.0), 21);
    EXPECT_EQ(textPixelsAt(21, 1.6), 34);
    // Below 1 no text shrinks under 11 pixels, nor grows past its own size.
    EXPECT_EQ(textPixelsAt(21, 0.5), 11);
    // Half of 9 is 4.5, and the floor of 11 would enlarge the text, so it keeps its 9.
    EXPECT_EQ(textPixelsAt(9, 0.5), 9);
    EXPECT_EQ(textPixelsAt(21, 0.9), 19);
}

TEST(Twips, TheScaleFitsTheMainScreensBoxInTheArea)
{
    EXPECT_DOUBLE_EQ(scaleToFit(800, 560), 1.0);
    // The smaller ratio decides: 1920 / 800 is 2.4, but 1080 / 560 is about 1.93.
    EXPECT_DOUBLE_EQ(scaleToFit(1920, 1080), 1080.0 / 560.0);
    EXPECT_DOUBLE_EQ(scaleToFit(3840, 2160), 2160.0 / 560.0);
    EXPECT_DOUBLE_EQ(scaleToFit(1024, 552), 552.0 / 560.0);
    // A tall area: the width decides.
    EXPECT_DOUBLE_EQ(scaleToFit(1280, 1024), 1.6);
}

TEST(Rounding, HalvesGoToTheEvenNeighbour)
{
    EXPECT_EQ(roundHalfEven(4.5), 4);
    EXPECT_EQ(roundHalfEven(8.5), 8);
    EXPECT_EQ(roundHalfEven(0.5), 0);
    EXPECT_EQ(roundHalfEven(5.5), 6);
    EXPECT_EQ(roundHalfEven(8.91), 9);
}

TEST(Rgb, HexIsTheStyleSheetForm)
{
    EXPECT_EQ(rgbFromHex(0xFFE0C0).hex(), "#FFE0C0");
}
