#include "platform/Moment.h"

#include <gtest/gtest.h>

TEST(Moment, WritesUtcAndTheLocalDayOfTheOffsetAtTheTime)
{
    const struct {
        Moment moment;
        const char* utc;
        const char* day;
    } cases[] = {
        {{0, 0}, "1970-01-01T00:00:00.000Z", "1970-01-01"},
        {{1797415200000, 60}, "2026-12-16T10:00:00.000Z", "2026-12-16"},
        // Half past midnight in Amsterdam is still the day before in UTC.
        {{1709249400000, 60}, "2024-02-29T23:30:00.000Z", "2024-03-01"},
        {{1798761599999, -300}, "2026-12-31T23:59:59.999Z", "2026-12-31"},
        {{-1, 0}, "1969-12-31T23:59:59.999Z", "1969-12-31"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isoUtc(c.moment), c.utc);
        EXPECT_EQ(localDay(c.moment), c.day) << c.utc;
    }
}

TEST(Moment, CountsDaysBackOverMonthAndYearEnds)
{
    const Moment newYear{1798761599999 + 1, 0}; // 2027-01-01T00:00:00Z
    EXPECT_EQ(localDayBefore(newYear, 0), "2027-01-01");
    EXPECT_EQ(localDayBefore(newYear, 6), "2026-12-26");
    EXPECT_EQ(localDayBefore(newYear, 29), "2026-12-03");
    EXPECT_EQ(localDayBefore(Moment{1709249400000, 0}, 29), "2024-01-31");
}
