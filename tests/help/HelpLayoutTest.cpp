#include "help/HelpLayout.h"

#include <gtest/gtest.h>

using namespace help;

TEST(HelpLayout, LineColourChangesWithHeightOnThePanel)
{
    const struct {
        int top;
        Rgb colour;
    } cases[] = {
        {400, {255, 255, 255}}, {245, {255, 255, 255}}, // below the coloured strip: white
        {244, {255, 255, 255}}, {235, {255, 255, 255}}, // bluish white reaches the limit of 255
        {234, {254, 254, 255}}, {100, {109, 109, 255}}, {31, {34, 34, 255}},
        {30, {0, 0, 0}},        {0, {0, 0, 0}},         {-26, {0, 0, 0}}, // the top strip: black
    };
    for (const auto& c : cases)
        EXPECT_EQ(lineColour(c.top), c.colour) << c.top;
}

TEST(HelpLayout, LinesStandEighteenPixelsApartBelowTheScrollOffset)
{
    EXPECT_EQ(lineTop(1, 277), 295);
    EXPECT_EQ(lineTop(2, 277), 313);
    EXPECT_EQ(lineTop(10, -200), -20);
}

TEST(HelpLayout, LinesAreCentredAndAWideLineStartsLeftOfThePanel)
{
    EXPECT_FLOAT_EQ(centredLeft(557, 100.0f), 228.5f);
    EXPECT_FLOAT_EQ(centredLeft(557, 557.0f), 0.0f);
    EXPECT_FLOAT_EQ(centredLeft(557, 700.5f), -71.75f);
}
