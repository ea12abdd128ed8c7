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

TEST(EndScreenTexts, RunsOfSpacesBecomeLineBreaksAndSingleSpacesStay)
{
    const struct {
        const char* text;
        const char* lines;
    } cases[] = {
        {"a b  c", "a b\nc"},
        {"  voor   midden   na  ", "voor\nmidden\nna"},
        {"een", "een"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(end_screen::closingLines(c.text), c.lines) << c.text;
    EXPECT_EQ(end_screen::closingLines(end_screen::closingText()),
              "Vond je het de moeite waard ?\nFijn zo !\nBedankt voor je moeite en ...\n"
              "tot een volgende keer !");
}
