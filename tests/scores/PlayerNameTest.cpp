#include "scores/PlayerName.h"

#include <gtest/gtest.h>

TEST(PlayerName, AnEmptyAnswerBecomesVriendjeAndALongOneIsCutToFifteenLetters)
{
    const struct {
        std::string answer;
        std::string stored;
    } cases[] = {
        {"", "vriendje"},                             // empty, also a cancelled prompt
        {"   ", "   "},                               // blanks are kept as typed
        {" Anna ", " Anna "},                         // no trimming
        {"Maximiliaan-Alexander", "Maximiliaan-Ale"}, // as the box says: at most 15
        {"Zoë", "Zoë"},
        {"ŞeymaŞeymaŞeymaŞeyma", "ŞeymaŞeymaŞeyma"}, // letters, not bytes
        {std::string(32767, 'x'), std::string(15, 'x')},
    };
    for (const auto& c : cases)
        EXPECT_EQ(player_name::fromAnswer(c.answer), c.stored) << '"' << c.answer << '"';
}
