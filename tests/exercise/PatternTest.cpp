/*
 * Feeds fixed random numbers to the colour shuffle and to the exercise rules, and compares the
 * outcome with values worked out beforehand. The shuffle is tested by itself first: its golden
 * lists, that no colour is lost or doubled, and how many numbers it draws. The later tests start a
 * series through ExerciseFixture and read the screen state, where the shuffled colours decide what
 * each letter of a pattern looks like.
 */
#include "ExerciseTestSupport.h"

#include "exercise/Shuffle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace {

using Colours = std::array<ColourIndex, kColourCount>;

Colours colours(std::array<int, kColourCount> indices)
{
    Colours out{};
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = ColourIndex(indices[i]);
    return out;
}

Colours shuffledWith(std::vector<double> randoms)
{
    FakeRandom random(std::move(randoms));
    return shuffledColours(random);
}

} // namespace

TEST(ShuffledColours, GivesTheGoldenListsForTheseRandomSequences)
{
    // Each place in turn swaps with place 9 x random, rounded. With 0.0 that is place 0 every
    // time: 0 1 2 becomes 1 0 2, then 2 0 1, and after the tenth swap 9 stands in front. With 0.99
    // it is place 9, as 8.91 rounds up, and the list comes out the same.
    const struct {
        std::vector<double> randoms;
        Colours expected;
    } cases[] = {
        // Halves round to even: 9 x 0.5 = 4.5 swaps with place 4.
        {{0.0}, colours({9, 0, 1, 2, 3, 4, 5, 6, 7, 8})},
        {{0.99}, colours({9, 0, 1, 2, 3, 4, 5, 6, 7, 8})},
        {{0.5}, colours({4, 0, 1, 2, 9, 3, 5, 6, 7, 8})},
        {{0.3, 0.7, 0.1, 0.9, 0.5, 0.2, 0.8, 0.4, 0.6, 0.05},
         colours({9, 2, 5, 8, 1, 0, 7, 4, 6, 3})},
        {{0.05, 0.55, 0.25, 0.85, 0.45, 0.65, 0.15, 0.95, 0.35, 0.75},
         colours({0, 1, 2, 3, 4, 6, 5, 7, 8, 9})},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shuffledWith(c.randoms), c.expected) << c.randoms.front();
}

TEST(ShuffledColours, AlwaysGivesAPermutationOfTheTenColours)
{
    for (double r : {0.01, 0.13, 0.37, 0.5, 0.61, 0.77, 0.93}) {
        auto sorted = shuffledWith({r, 0.21, 0.83, 0.44});
        // Once sorted, a permutation is exactly 0 to 9, so a lost or doubled colour shows up
        // whatever the order was.
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, colours({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    }
}

TEST(ShuffledColours, TakesTenNumbersFromTheSource)
{
    // The 0.5 is the eleventh number, so it comes next only if the shuffle took ten. One draw
    // fewer would leave a 0.0.
    FakeRandom random({0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.5});
    shuffledColours(random);
    EXPECT_EQ(random.next(), 0.5);
}

struct LevelCase {
    int colours;
    std::string top;      // letters of circles 0..13, '-' for grey
    // The solution row starts at circle 8 even where the answers start later. With three colours
    // circle 8 is still given, and as 8 % 3 = 2 its letter is C.
    std::string solution; // letters of solution circles 8..13
    int answerStart;
};

class LayOutPatternLevels : public ::testing::TestWithParam<LevelCase> {};

TEST_P(LayOutPatternLevels, LaysOutBothRowsAndTheArrow)
{
    const LevelCase& c = GetParam();
    ExerciseFixture f({0.0}); // A, B, C, D = ColourIndex 9, 0, 1, 2
    f.rules.chooseColours(c.colours);
    f.rules.startSeries();
    const std::string letters = "ABCD";
    const ColourIndex indices[] = {ColourIndex{9}, ColourIndex{0}, ColourIndex{1}, ColourIndex{2}};
    for (int i = 0; i < 14; ++i) {
        const char want = c.top[static_cast<std::size_t>(i)];
        if (want == '-') {
            EXPECT_EQ(f.s().circleFill(i), Grey) << "circle " << i;
        } else {
            const ColourIndex index = indices[letters.find(want)];
            // The stored index and the colour drawn from it are checked apart, so a failure tells
            // which of the two is wrong.
            EXPECT_EQ(f.s().exercise.filled[static_cast<std::size_t>(i)], index) << "circle " << i;
            EXPECT_EQ(f.s().circleFill(i), paletteColour(index)) << "circle " << i;
        }
    }
    for (int i = 8; i <= 13; ++i) {
        const ColourIndex index =
            indices[letters.find(c.solution[static_cast<std::size_t>(i - 8)])];
        EXPECT_EQ(f.s().exercise.pattern[static_cast<std::size_t>(i)], index) << "solution " << i;
        EXPECT_EQ(f.s().solutionFill(i), paletteColour(index)) << "solution " << i;
    }
    // The solution's fills are ready while the row itself is still hidden.
    EXPECT_FALSE(f.s().solutionShown);
    EXPECT_EQ(f.s().exercise.answerStart, c.answerStart);
    EXPECT_EQ(f.s().exercise.cursor, c.answerStart);
    EXPECT_TRUE(f.s().arrowVisible);
    EXPECT_EQ(f.s().shuffled[3], ColourIndex{2});
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LayOutPatternLevels,
                         ::testing::Values(LevelCase{2, "ABABABAB------", "ABABAB", 8},
                                           LevelCase{3, "ABCABCABC-----", "CABCAB", 9},
                                           LevelCase{4, "ABCDABCD------", "ABCDAB", 8}));

TEST(LayOutPattern, PictureNumberStepsOnAndWrapsFromSixteenToOne)
{
    // 0.999 * 16 + 1 = 16.98, cut down to 16. Starting the series steps on once, which wraps to 1.
    ExerciseFixture f({0.999}); // Form_Load draws 16
    f.rules.startSeries();
    EXPECT_EQ(f.s().pictureNumber, 1);
    f.answerRight();
    f.rules.check(); // the next exercise is laid out
    EXPECT_EQ(f.s().pictureNumber, 2);

    ExerciseFixture g({0.3}); // 0.3 * 16 + 1 = 5.8 -> 5, shown as 6 at once
    g.rules.startSeries();
    EXPECT_EQ(g.s().pictureNumber, 6);
}
