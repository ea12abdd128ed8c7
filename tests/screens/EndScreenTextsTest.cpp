#include "screens/EndScreenTexts.h"

#include <gtest/gtest.h>

TEST(EndScreenTexts, CaptionIsTwoSpacesTheTitleAndAFullStop)
{
    EXPECT_EQ(end_screen::caption("ZOMMEL"), "  ZOMMEL.");
}

TEST(EndScreenTexts, ClosingTextJoinsFourPhrasesWithRunsOf18And16And10Spaces)
{
    const std::string text = end_screen::closingText();
    EXPECT_EQ(text.size(), 134u);
    EXPECT_EQ(text, "Vond je het de moeite waard ?                  Fijn zo !                "
                    "Bedankt voor je moeite en ...          tot een volgende keer !");
}
