#include "screens/Links.h"

#include <gtest/gtest.h>

TEST(Links, MailUrlEncodesTheSubjectAndKeepsTheAddress)
{
    EXPECT_EQ(links::mailUrl(links::kMailAddress, links::kMailSubject),
              "mailto:info@veluno.example.org"
              "?subject=Een%20bedenking%2C%20een%20vraagje%2C%20...%20voor%20VELUNO.");
}

TEST(Links, CharactersThatWouldBreakAQueryAreEncoded)
{
    struct Case {
        const char* text;
        const char* encoded;
    };
    const Case cases[] = {
        {"a&b=c", "a%26b%3Dc"},
        {"why?#1", "why%3F%231"},
        {"50% off+more", "50%25%20off%2Bmore"},
        {"caf\xC3\xA9", "caf%C3%A9"},
        {"line\r\nbreak", "line%0D%0Abreak"},
        {"Az09-._~", "Az09-._~"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(links::percentEncoded(c.text), c.encoded) << c.text;
}
