/*
 * Checks where insertScore places a new score in the ten-slot table and what happens to the other
 * slots. Small helpers build a start table from names and scores and reduce a table to its scores,
 * so expectations read as plain lists. The first test runs single insertions against a copy taken
 * beforehand; the other two call insertScore repeatedly on one table, as a running game would.
 */
#include "scores/InsertScore.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Slot {
    std::string name;
    ScoreNumber score;
};

// Fills slots from 1 upwards in list order, each at level 2, and leaves the rest as a new
// ScoreTable has them. The list may not be longer than the table has slots.
ScoreTable tableOf(const std::vector<Slot>& slots)
{
    ScoreTable table;
    for (std::size_t i = 0; i < slots.size(); ++i)
        table.slot(static_cast<int>(i) + 1) = {slots[i].name, slots[i].score, 2};
    return table;
}

std::vector<ScoreNumber> scoresOf(const ScoreTable& table)
{
    std::vector<ScoreNumber> scores;
    for (int k = 1; k <= ScoreTable::kSlots; ++k)
        scores.push_back(table.slot(k).score);
    return scores;
}

} // namespace

TEST(InsertScoreTest, EntersOnlyAboveSlotTenAndBelowEqualScores)
{
    struct Case {
        const char* what;
        std::vector<ScoreNumber> before;
        int score;
        // The slot number, counted from 1, or nothing when the score does not enter.
        std::optional<int> position;
        std::vector<ScoreNumber> after;
    };
    // clang-format off
    const Case cases[] = {
        {"equal to slot 10",        {9, 8, 7, 6, 5, 4, 3, 3, 3, 3}, 3,  std::nullopt, {9, 8, 7, 6, 5, 4, 3, 3, 3, 3}},
        {"one more than slot 10",   {9, 8, 7, 6, 5, 4, 3, 3, 3, 3}, 4,  7,            {9, 8, 7, 6, 5, 4, 4, 3, 3, 3}},
        {"after both equal scores", {9, 7, 7, 5, 3, 0, 0, 0, 0, 0}, 7,  4,            {9, 7, 7, 7, 5, 3, 0, 0, 0, 0}},
        {"new best",                {9, 7, 7, 5, 3, 2, 2, 1, 1, 1}, 12, 1,            {12, 9, 7, 7, 5, 3, 2, 2, 1, 1}},
        {"zero into zeros",         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0,  std::nullopt, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"below every other score", {9, 8, 7, 6, 5, 4, 3, 2, 1, 0}, 1,  10,           {9, 8, 7, 6, 5, 4, 3, 2, 1, 1}},
    };
    // clang-format on
    for (const Case& c : cases) {
        ScoreTable table;
        for (int k = 1; k <= ScoreTable::kSlots; ++k)
            table.slot(k) = {"speler" + std::to_string(k),
                             c.before[static_cast<std::size_t>(k - 1)], 1};
        // Taken before the call, because insertScore changes the table in place.
        const ScoreTable before = table;

        EXPECT_EQ(insertScore(table, "Bas", c.score, 3), c.position) << c.what;
        EXPECT_EQ(scoresOf(table), c.after) << c.what;
        if (!c.position) {
            EXPECT_EQ(table, before) << c.what;
            continue;
        }
        const int p = *c.position;
        EXPECT_EQ(table.slot(p), (ScoreEntry{"Bas", c.score, 3})) << c.what;
        // The slots above keep their entries, those below moved down one, and slot 10 fell off.
        for (int k = 1; k < p; ++k)
            EXPECT_EQ(table.slot(k), before.slot(k)) << c.what << " slot " << k;
        // With p = 7, new slot 8 must equal old slot 7, and so on up to new slot 10 against old
        // slot 9.
        for (int k = p + 1; k <= ScoreTable::kSlots; ++k)
            EXPECT_EQ(table.slot(k), before.slot(k - 1)) << c.what << " slot " << k;
    }
}

TEST(InsertScoreTest, ASeriesOfTenRightAnswersFillsAnEmptyTableWithOnePlayer)
{
    ScoreTable table;
    for (int points = 2; points <= 20; points += 2)
        insertScore(table, "Bas", points, 2);
    // The points rise, so each new entry goes to slot 1 and pushes the earlier ones down: slot 1
    // ends with 22 - 2 = 20 and slot 10 with 22 - 20 = 2.
    for (int k = 1; k <= ScoreTable::kSlots; ++k)
        EXPECT_EQ(table.slot(k), (ScoreEntry{"Bas", 22 - 2 * k, 2})) << "slot " << k;
}

TEST(InsertScoreTest, AWrongAnswerThatKeepsThePointsEntersTheSameScoreAgain)
{
    ScoreTable table = tableOf({{"Kim", 9}, {"Sam", 1}});
    insertScore(table, "Bas", 4, 1);
    insertScore(table, "Bas", 4, 1); // the wrong answer: the same running points once more
    EXPECT_EQ(scoresOf(table), (std::vector<ScoreNumber>{9, 4, 4, 1, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(table.slot(2).name, "Bas");
    EXPECT_EQ(table.slot(3).name, "Bas");
}
