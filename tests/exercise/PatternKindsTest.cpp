/*
 * Lays out each pattern unit, such as "AAB", with a fixed colour order and turns the resulting
 * Exercise back into letters, so that a whole row can be compared with a golden string. The golden
 * table has to cover every unit in kPatternKinds, and a second test holds the rules that the list
 * itself must keep. The last test writes answers straight into the exercise, without the screen's
 * rules, to check how right circles are counted.
 */
#include "exercise/PatternKinds.h"
#include "exercise/Exercise.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// A, B, C, D are the colours 9, 0, 1, 2; the rest follow.
constexpr std::array<ColourIndex, kColourCount> kShuffled = {
    ColourIndex{9}, ColourIndex{0}, ColourIndex{1}, ColourIndex{2}, ColourIndex{3},
    ColourIndex{4}, ColourIndex{5}, ColourIndex{6}, ColourIndex{7}, ColourIndex{8}};

// The row in letters: what the child sees, grey circles as '-', and the whole right row.
std::string shownLetters(const Exercise& e)
{
    std::string out;
    // Adding 1 modulo the colour count undoes kShuffled: colour 9 gives (9 + 1) % 10 = 0, so 'A',
    // and colour 0 gives 'B'. With another shuffle this sum would give the wrong letters.
    for (const auto& circle : e.filled)
        out += circle ? static_cast<char>('A' + (toInt(*circle) + 1) % kColourCount) : '-';
    return out;
}
std::string rightLetters(const Exercise& e)
{
    std::string out;
    for (const ColourIndex colour : e.pattern)
        out += static_cast<char>('A' + (toInt(colour) + 1) % kColourCount);
    return out;
}

} // namespace

TEST(LayOutExercise, GivesTheGoldenRowOfEveryKind)
{
    const struct {
        std::string_view unit;
        const char* shown;
        const char* right;
    } cases[] = {
        {"AB", "ABABABAB------", "ABABABABABABAB"},   {"AAB", "AABAABAAB-----", "AABAABAABAABAA"},
        {"ABB", "ABBABBABB-----", "ABBABBABBABBAB"},  {"ABC", "ABCABCABC-----", "ABCABCABCABCAB"},
        {"AABB", "AABBAABB------", "AABBAABBAABBAA"}, {"AABC", "AABCAABC------", "AABCAABCAABCAA"},
        {"ABCC", "ABCCABCC------", "ABCCABCCABCCAB"}, {"ABBC", "ABBCABBC------", "ABBCABBCABBCAB"},
        {"ABAC", "ABACABAC------", "ABACABACABACAB"}, {"ABCB", "ABCBABCB------", "ABCBABCBABCBAB"},
        {"ABCD", "ABCDABCD------", "ABCDABCDABCDAB"},
    };
    // Gathers the units that have a golden row, so that a kind added to kPatternKinds without one
    // fails below.
    std::set<std::string_view> covered;
    for (const auto& c : cases) {
        const Exercise e = layOutExercise(c.unit, kShuffled);
        EXPECT_EQ(shownLetters(e), c.shown) << c.unit;
        EXPECT_EQ(rightLetters(e), c.right) << c.unit;
        // The first grey circle is where the answers start. For "AAB" that is 9: three whole units
        // are given and 14 - 9 = 5 circles are left to fill.
        const int start = static_cast<int>(std::string_view(c.shown).find('-'));
        EXPECT_EQ(e.answerStart, start) << c.unit;
        EXPECT_EQ(e.cursor, start) << c.unit;
        EXPECT_EQ(e.circlesToFill(), Exercise::kCircles - start) << c.unit;
        EXPECT_TRUE(e.open) << c.unit;
        covered.insert(c.unit);
    }
    for (const std::string_view kind : kPatternKinds)
        EXPECT_TRUE(covered.count(kind)) << kind << " has no golden row";
}

TEST(PatternKinds, EveryKindIsAUnitOfTwoToFourThatTheRowShowsTwiceOrMore)
{
    std::set<std::string_view> seen;
    for (const std::string_view unit : kPatternKinds) {
        EXPECT_TRUE(seen.insert(unit).second) << unit << " twice";
        // These two stop the test at once, because the remainder by the unit's size further down
        // would divide by zero for an empty unit.
        ASSERT_GE(unit.size(), 2u) << unit;
        ASSERT_LE(unit.size(), 4u) << unit;
        // Letters come in order, so that one pattern is not listed under two names.
        char next = 'A';
        for (const char letter : unit) {
            // A letter may be one already used or the next new one. "ABAC" passes, with next going
            // from A to D, but "ACB" fails at C, while next is still B.
            EXPECT_LE(letter, next) << unit;
            if (letter == next)
                ++next;
        }
        EXPECT_GE(coloursInUnit(unit), 2) << unit;
        // "ABAB" would be "AB" again: no turn of the unit gives the unit back.
        for (std::size_t turn = 1; turn < unit.size(); ++turn)
            EXPECT_NE(std::string(unit.substr(turn)) + std::string(unit.substr(0, turn)),
                      std::string(unit))
                << unit;
        const Exercise e = layOutExercise(unit, kShuffled);
        // The given part ends on a unit's edge, so the child's first answer is the unit's first
        // letter.
        EXPECT_EQ(e.answerStart % static_cast<int>(unit.size()), 0) << unit;
        EXPECT_GE(e.answerStart, 2 * static_cast<int>(unit.size())) << unit;
        EXPECT_GE(e.answerStart, Exercise::kLeastGiven) << unit;
        EXPECT_GE(e.circlesToFill(), 4) << unit;
    }
    EXPECT_GE(kPatternKinds.size(), 10u);
    // The unit picked for a number of colours must be in the list too, as patternKindIndex gives
    // -1 for one that is not.
    for (const int colours : {2, 3, 4})
        EXPECT_GE(patternKindIndex(unitForColours(colours)), 0) << colours;
    EXPECT_EQ(patternKindIndex("ABAB"), -1);
}

TEST(LayOutExercise, TheCheckCountsFromTheAnswersStartToTheEnd)
{
    for (const std::string_view unit : {"AB", "ABC", "AABB"}) {
        Exercise e = layOutExercise(unit, kShuffled);
        // The given circles match the pattern already, yet the count is 0: they are not counted as
        // answers.
        EXPECT_EQ(e.rightCircles(), 0) << unit;
        EXPECT_FALSE(e.allRight()) << unit;
        for (int i = e.answerStart; i < Exercise::kCircles; ++i)
            e.filled[static_cast<std::size_t>(i)] = e.pattern[static_cast<std::size_t>(i)];
        EXPECT_TRUE(e.allRight()) << unit;
        // Colour 7 is not among the first four of kShuffled, so it is wrong for all three units
        // and spoils just this one answer.
        e.filled[Exercise::kLastCircle] = ColourIndex{7};
        EXPECT_EQ(e.rightCircles(), e.circlesToFill() - 1) << unit;
        EXPECT_FALSE(e.allRight()) << unit;
    }
}
