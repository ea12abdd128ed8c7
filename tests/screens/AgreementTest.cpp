#include "screens/Agreement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

TEST(Agreement, LineBreaksBecomeNewlinesAndNothingIsAddedAtTheEnd)
{
    EXPECT_EQ(agreementText("een\r\ntwee\r\n\r\ndrie"), "een\ntwee\n\ndrie");
    EXPECT_EQ(agreementText("slot\r\n"), "slot\n");
    EXPECT_EQ(agreementText("los\rcr"), "los\ncr");
    EXPECT_EQ(agreementText(""), "");
}

TEST(Agreement, Windows1252CharactersBecomeUtf8)
{
    EXPECT_EQ(agreementText("Zo\xEB \x80 \x84"
                            "a\x94"),
              "Zoë € „a”");
}

TEST(Agreement, ShippedFileGivesFiftyOneLinesInTenParagraphs)
{
    std::ifstream in(ZOMMEL_RUNTIME_DIR "/Data/Gebruik.txt", std::ios::binary);
    ASSERT_TRUE(in);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string text = agreementText(bytes);

    EXPECT_EQ(text.find('\r'), std::string::npos);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 50);
    EXPECT_NE(text.back(), '\n');
    std::size_t emptyLines = 0;
    for (std::size_t at = text.find("\n\n"); at != std::string::npos;
         at = text.find("\n\n", at + 1))
        ++emptyLines;
    EXPECT_EQ(emptyLines, 9u);
}
