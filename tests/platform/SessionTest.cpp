#include "platform/Session.h"

#include <gtest/gtest.h>

TEST(SessionTest, OnlyAnEmptyAnswerBecomesVriendje)
{
    const struct {
        std::string answer;
        std::string stored;
    } cases[] = {
        {"", "vriendje"},                                   // empty, also a cancelled prompt
        {"   ", "   "},                                     // blanks are kept as typed
        {" Anna ", " Anna "},                               // no trimming
        {"Maximiliaan-Alexander", "Maximiliaan-Alexander"}, // longer than 15: stored whole
        {"Zoë", "Zoë"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Session::playerNameFromAnswer(c.answer), c.stored) << '"' << c.answer << '"';
}
