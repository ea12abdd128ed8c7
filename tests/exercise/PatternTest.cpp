#include "ExerciseTestSupport.h"

#include <gtest/gtest.h>

namespace {
std::vector<std::string> shuffleWith(double r)
{
    ExerciseFixture f({r});
    f.rules.ShuffleColours();
    return f.s().shuffled;
}
} // namespace

TEST(ShuffleColours, RoundsHalvesToEvenAsTheListsShow)
{
    const std::vector<std::string> edges = {"9", "0", "1", "2", "3", "4", "5", "6", "7", "8"};
    EXPECT_EQ(shuffleWith(0.0), edges);
    EXPECT_EQ(shuffleWith(0.99), edges);
    EXPECT_EQ(shuffleWith(0.5), (std::vector<std::string>{"4", "0", "1", "2", "9", "3", "5", "6", "7", "8"}));
}

TEST(ShuffleColours, AlwaysLeavesAPermutationOfTheTenDigits)
{
    for (double r : {0.01, 0.13, 0.37, 0.5, 0.61, 0.77, 0.93}) {
        ExerciseFixture f({r, 0.21, 0.83, 0.44});
        f.rules.ShuffleColours();
        auto sorted = f.s().shuffled;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    }
}

struct LevelCase {
    int colours;
    std::string top;      // letters of circles 0..13, '-' for grey
    std::string solution; // letters of solution circles 8..13
    int answerStart;
};

class LayOutPatternLevels : public ::testing::TestWithParam<LevelCase> {};

TEST_P(LayOutPatternLevels, LaysOutBothRowsAndTheArrow)
{
    const LevelCase& c = GetParam();
    ExerciseFixture f({0.0}); // A, B, C, D = ColourIndex 9, 0, 1, 2
    f.s().colours = c.colours;
    f.rules.FormLoad();
    const std::string letters = "ABCD";
    const std::string indices[] = {"9", "0", "1", "2"};
    for (int i = 0; i < 14; ++i) {
        const auto& circle = f.s().circles[static_cast<std::size_t>(i)];
        const char want = c.top[static_cast<std::size_t>(i)];
        if (want == '-') {
            EXPECT_EQ(circle.fill, Grey) << "circle " << i;
        } else {
            const auto& index = indices[letters.find(want)];
            EXPECT_EQ(circle.tag, index) << "circle " << i;
            EXPECT_EQ(circle.fill, Palette[static_cast<std::size_t>(std::stoi(index))]) << "circle " << i;
        }
    }
    for (int i = 8; i <= 13; ++i) {
        const auto& circle = f.s().solution[static_cast<std::size_t>(i)];
        const auto& index = indices[letters.find(c.solution[static_cast<std::size_t>(i - 8)])];
        EXPECT_EQ(circle.tag, index) << "solution " << i;
        EXPECT_FALSE(circle.visible);
    }
    EXPECT_EQ(f.s().AnswerStart, c.answerStart);
    EXPECT_EQ(f.s().AnswerPosition, c.answerStart);
    EXPECT_EQ(f.s().arrowLeft, 120 + 840 * c.answerStart);
    EXPECT_TRUE(f.s().arrowVisible);
    EXPECT_FALSE(f.s().solutionLabelVisible);
    EXPECT_EQ(f.s().ColourD, 2);
}

INSTANTIATE_TEST_SUITE_P(
    EveryLevel, LayOutPatternLevels,
    ::testing::Values(LevelCase{2, "ABABABAB------", "ABABAB", 8},
                      LevelCase{3, "ABCABCABC-----", "CABCAB", 9},
                      LevelCase{4, "ABCDABCD------", "ABCDAB", 8}));

TEST(LayOutPattern, PictureNumberStepsOnAndWrapsFromSixteenToOne)
{
    ExerciseFixture f({0.999}); // Form_Load draws 16
    f.rules.FormLoad();
    EXPECT_EQ(f.s().PictureNumber, 1);
    f.rules.LayOutPattern();
    EXPECT_EQ(f.s().PictureNumber, 2);

    ExerciseFixture g({0.3}); // 0.3 * 16 + 1 = 5.8 -> 5, shown as 6 at once
    g.rules.FormLoad();
    EXPECT_EQ(g.s().PictureNumber, 6);
}
