#include "platform/Cp1252.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

TEST(Cp1252, DutchAndSpecialCharactersSurviveTheRoundTrip)
{
    const std::string text = "Zoë café € „quote” – naïef";
    const std::string bytes = cp1252FromUtf8(text);
    EXPECT_EQ(bytes, std::string("Zo\xEB caf\xE9 \x80 \x84quote\x94 \x96 na\xEF"
                                 "ef"));
    EXPECT_EQ(utf8FromCp1252(bytes), text);
}

TEST(Cp1252, CharactersOutsideTheCodePageAndBrokenUtf8BecomeQuestionMarks)
{
    EXPECT_EQ(cp1252FromUtf8("日本"), "??");
    EXPECT_EQ(cp1252FromUtf8("a\xC3"), "a?");
    EXPECT_EQ(cp1252FromUtf8("\xFF"
                             "b"),
              "?b");
    EXPECT_EQ(cp1252FromUtf8("😀x"), "?x");
}

TEST(Cp1252, LettersOutsideTheCodePageBecomeTheNearestLettersItHas)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Şeyma", "Seyma"},
        {"Łukasz", "Lukasz"},
        {"Ștefan", "Stefan"},
        {"Ĳsbrand", "IJsbrand"},
        {"Dženana", "D\x9E"
                    "enana"}, // ž is in the code page itself
        {"Mehmet Ağaoğlu", "Mehmet Agaoglu"},
        {"Aynurə", "Aynure"},
    };
    for (const auto& [name, bytes] : cases)
        EXPECT_EQ(cp1252FromUtf8(name), bytes) << name;
}
