#include "platform/Rgb.h"
#include "platform/Rounding.h"
#include "platform/Twips.h"

#include <gtest/gtest.h>

TEST(Twips, LayoutPositionsBecomePixelsAtFifteenTwipsEach)
{
    EXPECT_EQ(twips(120), 8);
    EXPECT_EQ(twips(735), 49);
    EXPECT_EQ(twips(12000), 800);
    EXPECT_EQ(twips(8400), 560);
    EXPECT_EQ(twips(-30), -2);
}

TEST(Rounding, HalvesGoToTheEvenNeighbour)
{
    EXPECT_EQ(roundHalfEven(4.5), 4);
    EXPECT_EQ(roundHalfEven(8.5), 8);
    EXPECT_EQ(roundHalfEven(0.5), 0);
    EXPECT_EQ(roundHalfEven(5.5), 6);
    EXPECT_EQ(roundHalfEven(8.91), 9);
}

TEST(Rgb, HexIsTheStyleSheetForm) { EXPECT_EQ(rgbFromHex(0xFFE0C0).hex(), "#FFE0C0"); }
