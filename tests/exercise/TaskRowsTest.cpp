/*
 * Pins down what layOutTaskRow makes of the families in kTaskFamilies, and how choices and
 * corrections then change such a row. The layout is tested in two ways: against a table of exact
 * rows for the one order kShuffled, and by rules that must hold over many random colour orders.
 * The entry tests lay out a row, feed it colours through chooseInWorkingRow or enterChoice, take
 * them back, and read the circles, the cursor and the returned buttons after each step. Rows are
 * compared as letters, and those letters stand for the colours of kShuffled whatever order a row
 * was laid out with. Each test builds its own Exercise, so none depends on another having run.
 */
#include "TaskLetters.h"

#include "exercise/PatternKinds.h"
#include "exercise/RowEntry.h"
#include "exercise/TaskRows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>

using namespace letters;

namespace {

std::vector<std::array<ColourIndex, kColourCount>> manyShuffles()
{
    // The fixed seed gives the same 200 orders on each run with the same standard library, so a
    // failure can be repeated. How std::shuffle uses the generator is not laid down by the
    // standard, so another library may give other orders.
    std::mt19937 random(36);
    std::vector<std::array<ColourIndex, kColourCount>> out;
    auto colours = kShuffled;
    for (int i = 0; i < 200; ++i) {
        // Each order is shuffled on from the one before. It stays a permutation of the ten
        // colours, which the count of different colours in the top row relies on.
        std::shuffle(colours.begin(), colours.end(), random);
        out.push_back(colours);
    }
    return out;
}

} // namespace

TEST(LayOutTaskRow, GivesTheGoldenRowsOfEveryFamily)
{
    const struct {
        std::string_view family;
        Task task;
        const char* shown; // the top row as long as it shows, '-' grey
        const char* right; // its right colours
        // answerStart up to but not including answerEnd are the grey circles of the top row. Tasks
        // with a working row have both at the row's end, as 4 and 4 for nadoen/AB/4: an empty
        // range, so nothing in the top row is grey.
        int answerStart, answerEnd, working;
        const char* offered;
    } cases[] = {
        {"nadoen/AB/4", Task::Copy, "ABAB", "ABAB", 4, 4, 4, "*"},
        {"nadoen/AB/6", Task::Copy, "ABABAB", "ABABAB", 6, 6, 6, "*"},
        {"nadoen/AAB/6", Task::Copy, "AABAAB", "AABAAB", 6, 6, 6, "*"},
        {"nadoen/ABC/6", Task::Copy, "ABCABC", "ABCABC", 6, 6, 6, "*"},
        {"nadoen/AABB/8", Task::Copy, "AABBAABB", "AABBAABB", 8, 8, 8, "*"},
        {"verder/AB/2", Task::Extend, "ABABABABABAB--", "ABABABABABABAB", 12, 14, 0, "*"},
        {"verder/AB/4", Task::Extend, "ABABABABAB----", "ABABABABABABAB", 10, 14, 0, "*"},
        {"verder/AAB/2", Task::Extend, "AABAABAABAAB--", "AABAABAABAABAA", 12, 14, 0, "*"},
        {"verder/ABC/2", Task::Extend, "ABCABCABCABC--", "ABCABCABCABCAB", 12, 14, 0, "*"},
        {"AB", Task::Extend, "ABABABAB------", "ABABABABABABAB", 8, 14, 0, "*"},
        {"AAB", Task::Extend, "AABAABAAB-----", "AABAABAABAABAA", 9, 14, 0, "*"},
        {"ABB", Task::Extend, "ABBABBABB-----", "ABBABBABBABBAB", 9, 14, 0, "*"},
        {"ABC", Task::Extend, "ABCABCABC-----", "ABCABCABCABCAB", 9, 14, 0, "*"},
        {"AABB", Task::Extend, "AABBAABB------", "AABBAABBAABBAA", 8, 14, 0, "*"},
        {"AABC", Task::Extend, "AABCAABC------", "AABCAABCAABCAA", 8, 14, 0, "*"},
        {"ABCC", Task::Extend, "ABCCABCC------", "ABCCABCCABCCAB", 8, 14, 0, "*"},
        {"ABBC", Task::Extend, "ABBCABBC------", "ABBCABBCABBCAB", 8, 14, 0, "*"},
        {"ABAC", Task::Extend, "ABACABAC------", "ABACABACABACAB", 8, 14, 0, "*"},
        {"ABCB", Task::Extend, "ABCBABCB------", "ABCBABCBABCBAB", 8, 14, 0, "*"},
        {"ABCD", Task::Extend, "ABCDABCD------", "ABCDABCDABCDAB", 8, 14, 0, "*"},
        {"verder/ABC/kort", Task::Extend, "ABCABC------", "ABCABCABCABC", 6, 12, 0, "*"},
        // The tenth colour of this shuffle (8) places the grey circle: 6 + 8 % 3, 6 + 8 % 4.
        {"verder/ABC/midden", Task::Extend, "ABCABCAB-ABCAB", "ABCABCABCABCAB", 8, 9, 0, "*"},
        {"verder/ABCD/midden", Task::Extend, "ABCDAB-DABCDAB", "ABCDABCDABCDAB", 6, 7, 0, "*"},
        {"anders/AB", Task::Abstract, "ABABAB", "ABABAB", 6, 6, 6, "CDE"},
        {"anders/AAB", Task::Abstract, "AABAAB", "AABAAB", 6, 6, 6, "CDE"},
        {"anders/ABB", Task::Abstract, "ABBABB", "ABBABB", 6, 6, 6, "CDE"},
        {"anders/ABC", Task::Abstract, "ABCABC", "ABCABC", 6, 6, 6, "DEFG"},
        {"anders/AABB", Task::Abstract, "AABBAABB", "AABBAABB", 8, 8, 8, "CDE"},
        {"stukje/AB", Task::Unit, "ABABABABABABAB", "ABABABABABABAB", 14, 14, 6, "*"},
        {"stukje/AAB", Task::Unit, "AABAABAABAAB", "AABAABAABAAB", 12, 12, 6, "*"},
        {"stukje/ABC", Task::Unit, "ABCABCABCABC", "ABCABCABCABC", 12, 12, 6, "*"},
        {"stukje/AABB", Task::Unit, "AABBAABBAABB", "AABBAABBAABB", 12, 12, 6, "*"},
        {"stukje/ABCD", Task::Unit, "ABCDABCDABCD", "ABCDABCDABCD", 12, 12, 6, "*"},
    };
    // Collects the names tested, so that the loop at the end fails for a family added to
    // kTaskFamilies without a row here. The other way round, a name here that no family has makes
    // family() throw.
    std::set<std::string_view> covered;
    for (const auto& c : cases) {
        const Exercise e = layOutTaskRow(family(c.family), kShuffled);
        SCOPED_TRACE(c.family);
        EXPECT_EQ(e.task, c.task);
        EXPECT_EQ(shown(e), c.shown);
        EXPECT_EQ(right(e), c.right);
        EXPECT_EQ(e.answerStart, c.answerStart);
        EXPECT_EQ(e.answerEnd, c.answerEnd);
        // The arrow starts at the first grey circle. For rows without one this is the position
        // just past the top row, and workingCursor is the one that counts.
        EXPECT_EQ(e.cursor, c.answerStart);
        EXPECT_EQ(e.workingLength, c.working);
        EXPECT_EQ(working(e), std::string(static_cast<std::size_t>(c.working), '-'));
        EXPECT_EQ(e.workingCursor, 0);
        EXPECT_EQ(offered(e), c.offered);
        EXPECT_TRUE(e.open);
        covered.insert(c.family);
    }
    for (const TaskFamily& f : kTaskFamilies)
        EXPECT_TRUE(covered.count(f.name)) << f.name << " has no golden row";
}

TEST(LayOutTaskRow, TodaysExtendRowsComeOutExactlyAsBefore)
{
    for (const auto& shuffled : manyShuffles())
        for (const TaskFamily& f : kTaskFamilies) {
            // The other variants differ from layOutExercise on purpose, in length or in where the
            // grey circles are, so only the usual rows can be compared with it.
            if (f.task != Task::Extend || f.variant != Variant::Usual)
                continue;
            const Exercise now = layOutTaskRow(f, shuffled);
            const Exercise before = layOutExercise(f.unit, shuffled);
            ASSERT_EQ(now.pattern, before.pattern) << f.name;
            ASSERT_EQ(now.filled, before.filled) << f.name;
            ASSERT_EQ(now.answerStart, before.answerStart) << f.name;
            ASSERT_EQ(now.answerEnd, Exercise::kCircles) << f.name;
            ASSERT_EQ(now.cursor, before.cursor) << f.name;
            ASSERT_EQ(now.shownCircles, Exercise::kCircles) << f.name;
            ASSERT_EQ(now.workingLength, 0) << f.name;
            // Comparing with "*" works for any shuffle, as it only says that all ten colours are
            // offered. Single letters would mean the colours of kShuffled, not those of this
            // order.
            ASSERT_EQ(offered(now), "*") << f.name;
        }
}

// What must hold for any colours the shuffle gives, family by family.
TEST(LayOutTaskRow, EveryFamilyKeepsItsPromisesWhateverTheColours)
{
    // Per family with its grey circle inside the row, the unit letters that went missing in some
    // shuffle. It is filled across all the shuffles and judged after the loops.
    std::map<std::string_view, std::set<char>> missingLetters;
    for (const auto& shuffled : manyShuffles())
        for (const TaskFamily& f : kTaskFamilies) {
            SCOPED_TRACE(f.name);
            const Exercise e = layOutTaskRow(f, shuffled);
            const auto unitLength = static_cast<int>(f.unit.size());
            std::set<ColourIndex> topColours;
            for (int i = 0; i < e.shownCircles; ++i) {
                const auto k = static_cast<std::size_t>(i);
                // The unit repeats from the left and its letters index the shuffle. For AAB,
                // circle 5 is letter 5 % 3 = 2, a B, so it must have the colour shuffled[1].
                ASSERT_EQ(e.pattern[k],
                          shuffled[static_cast<std::size_t>(f.unit[k % f.unit.size()] - 'A')]);
                topColours.insert(e.pattern[k]);
                // Grey exactly where the child fills, the pattern everywhere else.
                const bool toFill = i >= e.answerStart && i < e.answerEnd;
                ASSERT_EQ(e.filled[k].has_value(), !toFill) << i;
            }
            // Different letters must give different colours, and the row must be long enough to
            // show every letter of the unit, or the child could not see the pattern.
            ASSERT_EQ(static_cast<int>(topColours.size()), coloursInUnit(f.unit));
            ASSERT_LE(e.shownCircles, Exercise::kCircles);
            switch (f.task) {
            case Task::Copy:
                ASSERT_GE(e.shownCircles, 4);
                ASSERT_LE(e.shownCircles, 8);
                ASSERT_LE(coloursInUnit(f.unit), 3);
                ASSERT_EQ(e.workingLength, e.shownCircles);
                break;
            case Task::Extend:
                ASSERT_EQ(e.workingLength, 0);
                // A row with its grey circle inside may have fewer than two units before it: in
                // ABCD the circle can be at 6, short of 2 * 4 = 8. There the pattern can also be
                // read from the circles after it.
                if (f.variant != Variant::Middle) {
                    ASSERT_GE(e.answerStart, 2 * unitLength);
                }
                if (f.variant == Variant::FewGrey) {
                    // What f.circles counts depends on the variant: here the grey circles, in the
                    // next branch the whole units given before them.
                    ASSERT_EQ(e.circlesToFill(), f.circles);
                    ASSERT_EQ(e.answerStart % unitLength, 0);
                    ASSERT_EQ(e.answerEnd, e.shownCircles);
                } else if (f.variant == Variant::FewUnits) {
                    // Fewer units than today's rows show, as many grey circles.
                    ASSERT_EQ(e.answerStart, f.circles * unitLength);
                    // Compared with the usual row of the same unit and colours, so the rule
                    // follows layOutExercise if its given part changes. With two units of ABC the
                    // answer starts at 6, where the usual row starts at 9.
                    ASSERT_LT(e.answerStart, layOutExercise(f.unit, shuffled).answerStart);
                    ASSERT_EQ(e.circlesToFill(), Exercise::kCircles - Exercise::kLeastGiven);
                } else if (f.variant == Variant::Middle) {
                    // Inside the row, with a whole unit or more on either side.
                    ASSERT_EQ(e.circlesToFill(), 1);
                    ASSERT_GT(e.answerStart, unitLength);
                    ASSERT_LE(e.answerEnd + unitLength, e.shownCircles);
                    // The place is 6 plus a remainder by the unit's length: 6 to 8 for three
                    // letters, 6 to 9 for four. Such a run of places covers each letter of the
                    // unit once.
                    ASSERT_GE(e.answerStart, 6);
                    ASSERT_LE(e.answerStart, 9);
                    missingLetters[f.name].insert(
                        f.unit[static_cast<std::size_t>(e.answerStart % unitLength)]);
                }
                break;
            case Task::Abstract: {
                ASSERT_EQ(e.workingLength, e.shownCircles);
                ASSERT_GE(e.shownCircles, 2 * unitLength);
                const auto count = std::count(e.offered.begin(), e.offered.end(), true);
                // The child must be able to make the same kind of pattern in new colours, so there
                // must be at least as many offered colours as the unit has letters that differ:
                // three for ABC, which gets four.
                ASSERT_GE(count, std::max(2, coloursInUnit(f.unit)));
                ASSERT_LE(count, 4);
                // Checked by colour and not by letter, since the letters only fit kShuffled. A top
                // row colour on offer would let the child copy the row instead of making it anew.
                for (const ColourIndex colour : topColours)
                    ASSERT_FALSE(offersColour(e, colour));
                break;
            }
            case Task::Unit:
                // Longer than any piece, so that a full row is never the answer.
                ASSERT_GT(e.workingLength, unitLength);
                ASSERT_GE(e.shownCircles, 3 * unitLength);
                // The row ends with a whole piece, so its length depends on the unit: 14 circles
                // hold seven times AB, but AAB gets 12, as 14 would break off after two circles of
                // a piece.
                ASSERT_EQ(e.shownCircles % unitLength, 0);
                break;
            }
        }
    // Any letter of the unit can be the one missing.
    for (const auto& [name, missing] : missingLetters)
        EXPECT_EQ(missing.size(), family(name).unit.size()) << name;
    // Without this the loop above would pass on an empty map, if no family had its grey circle
    // inside the row any more.
    EXPECT_EQ(missingLetters.size(), 2u);
}

TEST(TaskFamilies, EachIsNamedOnceAndTodaysKindsKeepTheirNames)
{
    std::set<std::string_view> names;
    // family() returns the first match, so a second family of the same name could never be found
    // by it.
    for (const TaskFamily& f : kTaskFamilies)
        EXPECT_TRUE(names.insert(f.name).second) << f.name << " twice";
    // The ladder's ratings kept before the tasks came are found under the same names.
    for (const std::string_view kind : kPatternKinds) {
        // A kind that has lost its family makes family() throw, which fails the test as well.
        const TaskFamily& f = family(kind);
        EXPECT_EQ(f.task, Task::Extend) << kind;
        EXPECT_EQ(f.variant, Variant::Usual) << kind;
        EXPECT_EQ(f.unit, kind) << kind;
    }
    // Easiest first: every copy before every extend before every abstract before every unit.
    EXPECT_TRUE(std::is_sorted(kTaskFamilies.begin(), kTaskFamilies.end(),
                               [](const TaskFamily& a, const TaskFamily& b) {
                                   // Only the tasks are compared, through the order in which the
                                   // Task values are declared. The order of families within one
                                   // task is left free.
                                   return static_cast<int>(a.task) < static_cast<int>(b.task);
                               }));
}

TEST(RowEntry, FillsFromTheLeftAndTheLastCircleAgainAndAgain)
{
    Exercise e = layOutTaskRow(family("nadoen/AB/4"), kShuffled);
    for (const char c : std::string("ABA")) {
        EXPECT_FALSE(e.full());
        EXPECT_TRUE(chooseInWorkingRow(e, colour(c)));
    }
    EXPECT_FALSE(e.full());
    EXPECT_TRUE(chooseInWorkingRow(e, colour('B')));
    EXPECT_EQ(working(e), "ABAB");
    // The cursor stops at the last circle, index 3, instead of moving past the row. That is why
    // the next choice replaces the B there by C.
    EXPECT_EQ(e.workingCursor, 3);
    EXPECT_TRUE(e.full());
    EXPECT_TRUE(chooseInWorkingRow(e, colour('C')));
    EXPECT_EQ(working(e), "ABAC");
    EXPECT_EQ(e.workingCursor, 3);
    // The top row is not touched.
    EXPECT_EQ(shown(e), "ABAB");
}

TEST(RowEntry, IgnoresAColourTheRowDoesNotOffer)
{
    Exercise e = layOutTaskRow(family("anders/ABB"), kShuffled);
    // By choice circle: C, D and E (colours 1, 2 and 3) are choices 6, 7 and 3.
    EXPECT_EQ(e.offered, (std::array<bool, kColourCount>{false, false, false, true, false, false,
                                                         true, true, false, false}));
    // A refused colour returns false and must leave both the circles and the cursor as they were.
    EXPECT_FALSE(chooseInWorkingRow(e, colour('A'))); // in the top row
    EXPECT_FALSE(chooseInWorkingRow(e, colour('F'))); // new, but not offered
    EXPECT_EQ(working(e), "------");
    EXPECT_EQ(e.workingCursor, 0);
    EXPECT_TRUE(chooseInWorkingRow(e, colour('D')));
    EXPECT_EQ(working(e), "D-----");

    // An extend row has no working row to fill.
    Exercise extend = layOutTaskRow(family("AB"), kShuffled);
    // Its workingLength is 0, so even a colour that is offered must be refused and nothing written
    // to working.
    EXPECT_FALSE(chooseInWorkingRow(extend, colour('A')));
    EXPECT_EQ(extend.working, Exercise{}.working);
}

TEST(RowEntry, CorrectionTakesBackTheLastColourChosen)
{
    Exercise e = layOutTaskRow(family("stukje/AAB"), kShuffled);
    for (const char c : std::string("AABA"))
        chooseInWorkingRow(e, colour(c));
    // After four colours the cursor is under the empty circle 4. A step back first moves it to 3
    // and then greys that circle, so cursor and first grey circle stay together.
    stepBackInWorkingRow(e);
    EXPECT_EQ(working(e), "AAB---");
    EXPECT_EQ(e.workingCursor, 3);
    stepBackInWorkingRow(e);
    stepBackInWorkingRow(e);
    EXPECT_EQ(working(e), "A-----");
    EXPECT_EQ(e.workingCursor, 1);
    stepBackInWorkingRow(e);
    stepBackInWorkingRow(e); // nothing left to take back
    EXPECT_EQ(working(e), "------");
    EXPECT_EQ(e.workingCursor, 0);

    // At the last circle, filled, the arrow stays under it and the circle turns grey.
    for (const char c : std::string("AABAAB"))
        chooseInWorkingRow(e, colour(c));
    EXPECT_EQ(e.workingCursor, 5);
    // With the row full the cursor is under a filled circle, so this step greys circle 5 without
    // moving. The next finds circle 5 grey and goes on to 4.
    stepBackInWorkingRow(e);
    EXPECT_EQ(working(e), "AABAA-");
    EXPECT_EQ(e.workingCursor, 5);
    stepBackInWorkingRow(e);
    EXPECT_EQ(working(e), "AABA--");
    EXPECT_EQ(e.workingCursor, 4);
}

TEST(RowEntry, ExtendRowsFillTheirGreyCirclesAsEverWhereverTheyAre)
{
    // Two grey circles at the end: "Juist ?" with the arrow under the last, as ever.
    Exercise few = layOutTaskRow(family("verder/AB/2"), kShuffled);
    // In these pairs the first value is whether the check is shown, the second whether there is
    // something to take back. One colour already moves the arrow to circle 13, the last, and that
    // is enough for the check here.
    EXPECT_EQ(enterChoice(few, colour('A')), (EntryButtons{true, true}));
    EXPECT_EQ(few.cursor, 13);
    EXPECT_EQ(enterChoice(few, colour('B')), (EntryButtons{true, true}));
    EXPECT_EQ(enterChoice(few, colour('C')), (EntryButtons{true, true}));
    EXPECT_EQ(shown(few), "ABABABABABABAC");
    // Unlike in a working row, the arrow moves from 13 to 12 at once, though the last circle was
    // filled. The second step is held at answerStart, 12.
    EXPECT_EQ(stepBack(few), EntryButtons{});
    EXPECT_EQ(few.cursor, 12);
    EXPECT_EQ(stepBack(few), EntryButtons{});
    EXPECT_EQ(few.cursor, 12); // never back into the given circles

    // The grey circle inside the row: the arrow stays under it, the circles after it keep theirs.
    Exercise middle = layOutTaskRow(family("verder/ABC/midden"), kShuffled);
    // The only grey circle is first and last at once, so the check shows after one choice, and a
    // second choice replaces the first: B, then C.
    EXPECT_EQ(enterChoice(middle, colour('B')), (EntryButtons{true, true}));
    EXPECT_EQ(enterChoice(middle, colour('C')), (EntryButtons{true, true}));
    EXPECT_EQ(middle.cursor, 8);
    EXPECT_EQ(shown(middle), "ABCABCABCABCAB");
}

TEST(RowEntry, WorkingRowsShowTheCheckAsTheirTaskAllows)
{
    Exercise unit = layOutTaskRow(family("stukje/AB"), kShuffled);
    // A piece can be checked from two circles on, before the row is full, as its length is part of
    // the answer. Going back to one circle takes the check away again.
    EXPECT_EQ(enterChoice(unit, colour('A')), (EntryButtons{false, true}));
    EXPECT_EQ(enterChoice(unit, colour('B')), (EntryButtons{true, true}));
    EXPECT_EQ(shown(unit), "ABABABABABABAB");
    EXPECT_EQ(stepBack(unit), (EntryButtons{false, true}));
    EXPECT_EQ(stepBack(unit), (EntryButtons{false, false}));
    EXPECT_EQ(working(unit), "------");

    Exercise abstract = layOutTaskRow(family("anders/AB"), kShuffled);
    // A colour not offered gives no buttons at all, which tells a refused choice apart from one
    // that was taken but does not allow the check yet.
    EXPECT_EQ(enterChoice(abstract, colour('A')), std::nullopt);
    for (const char c : std::string("CDCDC"))
        EXPECT_EQ(enterChoice(abstract, colour(c)), (EntryButtons{false, true}));
    // This task needs all six circles, so the check comes only with the sixth colour and goes
    // again as soon as one is taken back.
    EXPECT_EQ(enterChoice(abstract, colour('D')), (EntryButtons{true, true}));
    EXPECT_EQ(stepBack(abstract), (EntryButtons{false, true}));
    EXPECT_EQ(working(abstract), "CDCDC-");
}
