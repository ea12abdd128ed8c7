#include "platform/Twips.h"
#include "platform/Rgb.h"
#include "platform/Rounding.h"

#include <gtest/gtest.h>

TEST(Twips, LayoutPositionsBecomePixelsAtFifteenTwipsEach)
{
    EXPECT_EQ(twips(120), 8);
    EXPECT_EQ(twips(735), 49);
    EXPECT_EQ(twips(12000), 800);
    EXPECT_EQ(twips(8400), 560);
    EXPECT_EQ(twips(-30), -2);
}

TEST(Twips, EveryLengthFollowsTheRunsScale)
{
    const struct {
        double scale;
        int twipsValue;
        int pixels;
    } cases[] = {
        {1.6, 735, 78},   {1.6, 120, 13},      {1.6, 12000, 1280}, {2.4, 735, 118},
        {2.4, 3120, 499}, {0.9857, 8400, 552}, {2.4, -30, -5},
    };
    for (const auto& c : cases) {
        setLayoutScale(c.scale);
        EXPECT_EQ(twips(c.twipsValue), c.pixels) << c.twipsValue << " twips at " << c.scale;
    }
    setLayoutScale(1.0);
}

TEST(Twips, LineWidthsGrowWithTheScaleButNeverVanish)
{
    setLayoutScale(0.6);
    EXPECT_EQ(linePixels(1), 1);
    setLayoutScale(2.4);
    EXPECT_EQ(linePixels(1), 2);
    EXPECT_EQ(linePixels(2), 5);
    setLayoutScale(1.0);
    EXPECT_EQ(linePixels(2), 2);
}

TEST(Twips, TheScaleFitsTheMainScreensBoxInTheArea)
{
    EXPECT_DOUBLE_EQ(scaleToFit(800, 560), 1.0);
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
