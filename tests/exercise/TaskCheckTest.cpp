#include "TaskAnswers.h"
#include "TaskLetters.h"

#include "exercise/RowEntry.h"
#include "exercise/TaskCheck.h"
#include "exercise/TaskRows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>

using namespace letters;

namespace {

TaskVerdict verdict(bool right, int rightCircles, int circlesToFill)
{
    return TaskVerdict{right, rightCircles, circlesToFill};
}

// The child's answer, as it enters: into the working row, or into the grey circles of the top
// row for extend; '-' leaves a circle as it is.
Exercise answered(std::string_view familyName, std::string_view answer)
{
    Exercise e = layOutTaskRow(family(familyName), kShuffled);
    if (e.task == Task::Extend) {
        for (std::size_t i = 0; i < answer.size(); ++i)
            if (answer[i] != '-')
                e.filled[static_cast<std::size_t>(e.answerStart) + i] = colour(answer[i]);
        return e;
    }
    for (const char c : answer)
        chooseInWorkingRow(e, colour(c));
    return e;
}

} // namespace

TEST(StructureOf, NumbersEachCircleByTheFirstColourLikeIt)
{
    EXPECT_EQ(structureOf(made("ABBABB")), structureOf(made("CDDCDD")));
    EXPECT_EQ(structureOf(made("GEEGEE")), (std::vector<int>{0, 1, 1, 0, 1, 1}));
    EXPECT_EQ(structureOf(made("ABCABC")), (std::vector<int>{0, 1, 2, 0, 1, 2}));
    EXPECT_NE(structureOf(made("AABAAB")), structureOf(made("ABBABB")));
    EXPECT_EQ(structureOf(made("A-A-")), (std::vector<int>{0, 1, 0, 1}));
}

TEST(StructureVerdict, JudgesTheKindOfPatternNeverItsColours)
{
    const struct {
        const char* pattern;
        const char* made;
        TaskVerdict expected;
    } cases[] = {
        // Any new colours, in either order, make the same kind of pattern.
        {"ABBABB", "CDDCDD", verdict(true, 6, 6)},
        {"ABBABB", "FEEFEE", verdict(true, 6, 6)},
        {"ABBABB", "DCCDCC", verdict(true, 6, 6)},
        {"ABABAB", "EDEDED", verdict(true, 6, 6)},
        {"AABBAABB", "FFCCFFCC", verdict(true, 8, 8)},
        {"ABCABC", "DEFDEF", verdict(true, 6, 6)},
        // Another kind of pattern.
        {"ABBABB", "CCDCCD", verdict(false, 0, 6)}, // A A B: B's circles mostly C, like A's
        {"ABBABB", "CDECDE", verdict(false, 4, 6)}, // A B C: the third letter is new
        {"ABABAB", "CDDCDD", verdict(false, 0, 6)},
        {"AABBAABB", "CDCDCDCD", verdict(false, 0, 8)},
        // Two letters the same colour where the pattern has them different.
        {"ABBABB", "CCCCCC", verdict(false, 0, 6)},
        {"ABCABC", "DEDDED", verdict(false, 2, 6)}, // only B's circles count
        // One slip costs one circle.
        {"ABBABB", "CDDCDE", verdict(false, 5, 6)},
        {"ABBABB", "EDDCDD", verdict(false, 5, 6)},
        // A circle left grey is wrong.
        {"ABBABB", "CDDCD-", verdict(false, 5, 6)},
        {"ABBABB", "------", verdict(false, 0, 6)},
        // The top row's own colours are not allowed: the same kind, but not made anew.
        {"ABBABB", "ABBABB", verdict(false, 0, 6)},
        {"ABBABB", "CBBCBB", verdict(false, 2, 6)},
    };
    const auto allowedColours = allowed("CDEF");
    for (const auto& c : cases)
        EXPECT_EQ(structureVerdict(row(c.pattern), made(c.made), allowedColours), c.expected)
            << c.pattern << " made as " << c.made;
}

TEST(SmallestRepeat, IsTheShortestPieceTheRowRepeatsFromItsStart)
{
    const struct {
        const char* row;
        int piece;
    } cases[] = {
        {"ABABABABABABAB", 2}, {"AABAABAABAAB", 3}, {"ABCABCAB", 3},
        {"AABBAABBAABB", 4},   {"ABCDABCDABCD", 4}, {"AAAA", 1},
        {"ABCD", 4},           {"ABAC", 4},         {"ABAABA", 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(smallestRepeat(row(c.row)), c.piece) << c.row;
}

TEST(UnitVerdict, TakesOnlyTheSmallestPieceFromTheStart)
{
    const struct {
        const char* row;
        const char* made;
        TaskVerdict expected;
    } cases[] = {
        {"ABABABABABABAB", "AB----", verdict(true, 2, 2)},
        {"AABAABAABAAB", "AAB---", verdict(true, 3, 3)},
        {"AABBAABBAABB", "AABB--", verdict(true, 4, 4)},
        {"ABCDABCDABCD", "ABCD--", verdict(true, 4, 4)},
        // It repeats too, but it is not the smallest piece.
        {"ABABABABABABAB", "ABAB--", verdict(false, 1, 2)},
        {"ABABABABABABAB", "ABABAB", verdict(false, 0, 2)},
        {"AABAABAABAAB", "AABAAB", verdict(false, 1, 3)},
        // Stopped too soon, or one too many.
        {"AABAABAABAAB", "AA----", verdict(false, 2, 3)},
        {"ABCDABCDABCD", "ABC---", verdict(false, 3, 4)},
        {"AABAABAABAAB", "AABA--", verdict(false, 2, 3)},
        // A piece that repeats, but not from the start of the row.
        {"AABAABAABAAB", "ABA---", verdict(false, 1, 3)},
        {"ABABABABABABAB", "BA----", verdict(false, 0, 2)},
        // The right length in other colours is not the row's piece.
        {"AABAABAABAAB", "CCD---", verdict(false, 0, 3)},
        {"ABABABABABABAB", "------", verdict(false, 0, 2)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(unitVerdict(row(c.row), made(c.made)), c.expected)
            << c.row << " answered " << c.made;
}

// The whole way, per task: the row laid out, the answer entered as the child enters it, the
// check of its task.
TEST(CheckTaskRow, GivesEachTaskItsVerdict)
{
    const struct {
        std::string_view family;
        const char* answer;
        TaskVerdict expected;
    } cases[] = {
        {"nadoen/AB/4", "ABAB", verdict(true, 4, 4)},
        {"nadoen/AB/4", "ABAA", verdict(false, 3, 4)},
        {"nadoen/AB/4", "BABA", verdict(false, 0, 4)},
        {"nadoen/AABB/8", "AABBAABB", verdict(true, 8, 8)},
        {"nadoen/AABB/8", "AABBAAB", verdict(false, 7, 8)},
        {"nadoen/ABC/6", "DEFDEF", verdict(false, 0, 6)}, // the same kind is not a copy
        {"AB", "ABABAB", verdict(true, 6, 6)},
        {"AB", "ABABA-", verdict(false, 5, 6)},
        {"ABC", "CABCA", verdict(false, 0, 5)},
        {"ABC", "ABCAB", verdict(true, 5, 5)},
        {"verder/AB/2", "AB", verdict(true, 2, 2)},
        {"verder/AB/2", "AA", verdict(false, 1, 2)},
        {"verder/ABC/midden", "C", verdict(true, 1, 1)},
        {"verder/ABC/midden", "A", verdict(false, 0, 1)},
        {"verder/ABCD/midden", "C", verdict(true, 1, 1)},
        {"anders/ABB", "CDDCDD", verdict(true, 6, 6)},
        {"anders/ABB", "EDDEDD", verdict(true, 6, 6)},
        {"anders/ABB", "CCDCCD", verdict(false, 0, 6)},
        {"anders/ABB", "ABBABB", verdict(false, 0, 6)}, // not offered: nothing enters
        {"anders/ABC", "GFDGFD", verdict(true, 6, 6)},
        {"anders/AB", "CDECDE", verdict(false, 2, 6)},
        {"stukje/AAB", "AAB", verdict(true, 3, 3)},
        {"stukje/AAB", "AABAAB", verdict(false, 1, 3)},
        {"stukje/AB", "ABAB", verdict(false, 1, 2)},
        {"stukje/ABCD", "ABCD", verdict(true, 4, 4)},
    };
    std::set<Task> tasks;
    for (const auto& c : cases) {
        const Exercise e = answered(c.family, c.answer);
        EXPECT_EQ(checkTaskRow(e), c.expected) << c.family << " answered " << c.answer;
        tasks.insert(e.task);
    }
    EXPECT_EQ(tasks.size(), 4u);
}

TEST(CheckTaskRow, ExtendIsJudgedAsEver)
{
    for (const TaskFamily& f : kTaskFamilies) {
        if (f.task != Task::Extend)
            continue;
        Exercise e = layOutTaskRow(f, kShuffled);
        EXPECT_EQ(checkTaskRow(e), verdict(false, 0, e.circlesToFill())) << f.name;
        for (int i = e.answerStart; i < e.answerEnd; ++i)
            e.filled[static_cast<std::size_t>(i)] = e.pattern[static_cast<std::size_t>(i)];
        EXPECT_EQ(checkTaskRow(e), verdict(true, e.circlesToFill(), e.circlesToFill())) << f.name;
        EXPECT_TRUE(e.allRight()) << f.name;
        EXPECT_TRUE(e.full()) << f.name;
    }
}

TEST(WorkingRowMayCheck, WhenTheRowIsFullOrHoldsAPiece)
{
    const struct {
        std::string_view family;
        const char* answer;
        bool mayCheck;
    } cases[] = {
        {"nadoen/AB/4", "", false},    {"nadoen/AB/4", "ABA", false},
        {"nadoen/AB/4", "ABAB", true}, {"anders/AB", "CDCDC", false},
        {"anders/AB", "CDCDCD", true}, {"anders/AB", "CCCCCC", true},
        {"stukje/AB", "A", false},     {"stukje/AB", "AB", true},
        {"stukje/ABCD", "ABC", true},  {"stukje/ABCD", "ABCDAB", true},
        {"AB", "ABABAB", false}, // extend keeps its own rule
    };
    for (const auto& c : cases)
        EXPECT_EQ(workingRowMayCheck(answered(c.family, c.answer)), c.mayCheck)
            << c.family << " answered " << c.answer;
}

// Every family, whatever its colours: the answer of a child who sees the task is right, the
// answers children get wrong most are wrong, each entered as the child enters it.
TEST(CheckTaskRow, RightAndWrongChildrenGetTheirVerdictInEveryFamily)
{
    std::mt19937 random(7);
    auto shuffled = kShuffled;
    for (int round = 0; round < 100; ++round) {
        std::shuffle(shuffled.begin(), shuffled.end(), random);
        for (const TaskFamily& f : kTaskFamilies)
            for (const bool right : {true, false}) {
                Exercise e = layOutTaskRow(f, shuffled);
                for (const ColourIndex c : childChoices(e, right))
                    ASSERT_TRUE(enterChoice(e, c)) << f.name;
                const TaskVerdict v = checkTaskRow(e);
                ASSERT_EQ(v.right, right) << f.name;
                ASSERT_EQ(v.rightCircles == v.circlesToFill, right) << f.name;
                ASSERT_GE(v.rightCircles, 0) << f.name;
                ASSERT_LE(v.rightCircles, v.circlesToFill) << f.name;
            }
    }
}
