/*
 * Checks how one table slot becomes a line of the score list and that the full list gives ten such
 * lines in slot order. Expected lines are built from counted runs of spaces, so a column that
 * shifts by one place fails.
 */
#include "scores/ScoreListLine.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
std::string spaces(std::size_t n)
{
    return std::string(n, ' ');
}
} // namespace

TEST(ScoreListLine, LinesPutNameScoreAndLevelInColumns)
{
    struct Case {
        const char* what;
        int k;
        const char* name;
        ScoreNumber score;
        ScoreNumber level;
        std::string line;
    };
    const std::string name25 = "Abcdefghijklmnopqrstuvwxy";
    const std::string name30 = name25 + "zzzzz";
    // The name is filled to 25 characters, then come two spaces, the score, four spaces and the
    // level. Lotte has 5 letters, so 20 + 2 = 22 spaces precede the 18. Slot 10 has no space after
    // its dot, which keeps the names in one column.
    const std::vector<Case> cases = {
        {"slot 1", 1, "Lotte", 18, 2, "1. Lotte" + spaces(22) + "18" + spaces(4) + "2"},
        {"empty slot 10", 10, "", 0, 0, "10." + spaces(27) + "0" + spaces(4) + "0"},
        {"slot 9 keeps the space", 9, "Bas", 4, 1, "9. Bas" + spaces(24) + "4" + spaces(4) + "1"},
        {"25 characters: no filling", 3, name25.c_str(), 120, 3, "3. " + name25 + "  120    3"},
        {"longer names are not cut", 4, name30.c_str(), 6, 1, "4. " + name30 + "  6    1"},
        // The padding counts characters, not the bytes of their UTF-8 form.
        {"accented name", 2, "Zoë", 7, 1, "2. Zoë" + spaces(24) + "7" + spaces(4) + "1"},
    };
    for (const Case& c : cases) {
        ScoreTable table;
        table.slot(c.k) = ScoreEntry{c.name, c.score, c.level};
        EXPECT_EQ(scoreListLine(table, c.k), c.line) << c.what;
    }
    ScoreTable table;
    table.slot(1) = {"Lotte", 18, 2};
    // 3 for the number, 25 for the name, 2 + 2 for the score and 4 + 1 for the level make 37; a
    // score of one digit gives 36.
    EXPECT_EQ(scoreListLine(table, 1).size(), 37u);
    EXPECT_EQ(scoreListLine(table, 10).size(), 36u);
}

TEST(ScoreListLine, TheListHoldsTenLinesInSlotOrder)
{
    ScoreTable table;
    table.slot(1) = {"Lotte", 18, 2};
    table.slot(2) = {"Bas", 4, 1};
    const std::vector<std::string> lines = scoreListLines(table);
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[0], scoreListLine(table, 1));
    EXPECT_EQ(lines[1], scoreListLine(table, 2));
    for (int k = 3; k <= 9; ++k)
        EXPECT_EQ(lines[static_cast<std::size_t>(k - 1)],
                  std::to_string(k) + ". " + spaces(27) + "0    0");
    EXPECT_EQ(lines[9], "10." + spaces(27) + "0    0");
}
