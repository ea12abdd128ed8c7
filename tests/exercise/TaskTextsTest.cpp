// What each task tells the child, and the right working row shown after a wrong answer.
#include "exercise/TaskTexts.h"
#include "TaskStates.h"
#include "exercise/ExerciseRules.h"
#include "exercise/RightWorkingRow.h"
#include "media/SpokenText.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using task_states::colourOf;
using task_states::Phase;
using task_states::stateOf;

TEST(TaskTexts, ExtendKeepsItsQuestionAndEveryTaskHasItsOwnShortLineAndInstruction)
{
    EXPECT_EQ(taskQuestion(Task::Extend), "Welke kleur komt er in het rondje boven het pijltje ?");
    EXPECT_EQ(taskQuestion(Task::Extend), ExerciseRules::kQuestion);
    EXPECT_EQ(spoken::readAloud(std::string(taskSpoken(Task::Extend))),
              "Welke kleur komt er in het rondje boven het pijltje?");
    std::set<std::string_view> lines, instructions, pictures;
    for (const Task task : task_states::kTasks) {
        SCOPED_TRACE(task_states::nameOf(task));
        lines.insert(taskQuestion(task));
        instructions.insert(taskSpoken(task));
        pictures.insert(taskPictureName(task));
        // One line over the row, beside its picture: no longer than extend's question.
        EXPECT_LE(taskQuestion(task).size(), taskQuestion(Task::Extend).size());
        EXPECT_EQ(taskQuestion(task).find('\n'), std::string_view::npos);
        // Said as it reads: the voice's tidying changes no word.
        const std::string said = spoken::readAloud(std::string(taskSpoken(task)));
        EXPECT_FALSE(said.empty());
        EXPECT_EQ(said.find("  "), std::string::npos);
    }
    EXPECT_EQ(lines.size(), 4u);
    EXPECT_EQ(instructions.size(), 4u);
    EXPECT_EQ(pictures.size(), 4u);
}

std::string letters(const std::array<std::optional<ColourIndex>, Exercise::kCircles>& row)
{
    std::string out;
    for (const auto& colour : row) {
        if (!colour)
            break;
        char letter = '?';
        for (char l = 'A'; l <= 'J'; ++l)
            if (colourOf(l) == *colour)
                letter = l;
        out.push_back(letter);
    }
    return out;
}

Exercise abstractRow(std::string_view top, std::string_view child, std::string_view offered)
{
    Exercise e = stateOf(Task::Abstract, Phase::Wrong).exercise;
    task_states::fillTop(e, top);
    e.shownCircles = e.workingLength = static_cast<int>(child.size());
    task_states::fillWorking(e, child);
    e.offered.fill(false);
    for (const char l : offered)
        e.offered[static_cast<std::size_t>(task_states::choiceOf(colourOf(l)))] = true;
    return e;
}

TEST(RightWorkingRow, CopyAndUnitTakeTheTopRowsStartAndExtendHasNone)
{
    EXPECT_EQ(letters(rightWorkingRow(stateOf(Task::Copy, Phase::Wrong).exercise)), "AABAAB");
    EXPECT_EQ(letters(rightWorkingRow(stateOf(Task::Unit, Phase::Wrong).exercise)), "AAB");
    EXPECT_EQ(letters(rightWorkingRow(stateOf(Task::Extend, Phase::Wrong).exercise)), "");
}

TEST(RightWorkingRow, AbstractKeepsTheChildsNewColoursWhereTheyFitTheStructure)
{
    const struct {
        std::string_view top, child, offered, right;
    } cases[] = {
        // Already right: the child's row itself.
        {"ABBABB", "EFFEFF", "EFG", "EFFEFF"},
        {"ABBABB", "GEEGEE", "EFG", "GEEGEE"},
        // One circle off: the child's colours in the right places.
        {"ABBABB", "EFFEEF", "EFG", "EFFEFF"},
        // One colour for two letters: the second takes the first offered colour left, in the
        // order of the choices on the screen (G, lila, before F, oranje).
        {"ABAB", "EEEE", "EFG", "EGEG"},
        // A colour of the top row (not offered) is never the right one.
        {"ABCABC", "AFGAFG", "EFG", "EFGEFG"},
        // Nothing given: the offered colours in order.
        {"AAB", "", "EF", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.top) + " / " + std::string(c.child));
        Exercise e = abstractRow(c.top, c.child, c.offered);
        if (c.child.empty()) {
            e.workingLength = 3;
            EXPECT_EQ(letters(rightWorkingRow(e)).size(), 3u);
            const std::string right = letters(rightWorkingRow(e));
            EXPECT_EQ(right[0], right[1]);
            EXPECT_NE(right[1], right[2]);
            EXPECT_TRUE(std::string(c.offered).find(right[0]) != std::string::npos);
            continue;
        }
        EXPECT_EQ(letters(rightWorkingRow(e)), c.right);
    }
}

} // namespace
