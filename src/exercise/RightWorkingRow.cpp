/*
 * Builds the right answer from the exercise alone, without changing it. Copy and unit rows are a
 * first stretch of the pattern and return early. For an abstract row structureOf turns the top row
 * into letter numbers, each letter is given one colour in two passes, and the colours are then
 * laid back over the letters.
 */
#include "exercise/RightWorkingRow.h"

#include "exercise/Palette.h"
#include "exercise/TaskCheck.h"
#include "exercise/TaskRows.h"

#include <algorithm>
#include <span>
#include <vector>

// The range test comes first, so that the cast and the lookup see no negative or too large number;
// such a choice is simply not offered.
bool offersChoice(const Exercise& exercise, int choice)
{
    return choice >= 0 && choice < kColourCount &&
           exercise.offered[static_cast<std::size_t>(choice)];
}

std::array<std::optional<ColourIndex>, Exercise::kCircles> rightWorkingRow(const Exercise& exercise)
{
    std::array<std::optional<ColourIndex>, Exercise::kCircles> right{};
    const int length = std::clamp(exercise.workingLength, 0, Exercise::kCircles);
    const auto top = std::span(exercise.pattern)
                         .first(static_cast<std::size_t>(
                             std::clamp(exercise.shownCircles, 0, Exercise::kCircles)));
    if (exercise.task != Task::Abstract) {
        // The unit is its smallest piece, not as much of the row as the working row holds.
        const int shown = exercise.task == Task::Unit ? smallestRepeat(top) : length;
        // With A A B repeating over six working circles, smallestRepeat gives 3: circles 0 to 2
        // are filled and 3 to 5 stay empty.
        for (int i = 0; i < std::min(shown, length); ++i)
            right[static_cast<std::size_t>(i)] = exercise.pattern[static_cast<std::size_t>(i)];
        return right;
    }

    // The top row's structure: each circle's letter, in the order the colours first appear.
    const std::vector<std::optional<ColourIndex>> topRow(top.begin(), top.begin() + length);
    const std::vector<int> letter = structureOf(topRow);
    // structureOf numbers letters from 0 without gaps, so the highest plus one is their count: 0 1
    // 0 1 gives 2.
    const int letters = letter.empty() ? 0 : *std::max_element(letter.begin(), letter.end()) + 1;
    // Each letter its own new colour: the first the child gave it that no letter before took.
    std::vector<std::optional<ColourIndex>> newColour(static_cast<std::size_t>(letters));
    const auto taken = [&](ColourIndex colour) {
        return std::find(newColour.begin(), newColour.end(), colour) != newColour.end();
    };
    // For letters 0 1 0 1 and a child's red, red, blue, green, letter 0 takes red; letter 1 finds
    // red taken at circle 1 and takes green from circle 3.
    for (std::size_t l = 0; l < newColour.size(); ++l)
        for (int i = 0; i < length && !newColour[l]; ++i) {
            const auto& given = exercise.working[static_cast<std::size_t>(i)];
            if (letter[static_cast<std::size_t>(i)] == static_cast<int>(l) && given &&
                offersColour(exercise, *given) && !taken(*given))
                newColour[l] = given;
        }
    // Runs after the pass above, so that a filler colour never takes one the child gave to a later
    // letter.
    for (auto& colour : newColour)
        for (int k = 0; k < kColourCount && !colour; ++k) {
            const ColourIndex offered = ChoiceIndices[static_cast<std::size_t>(k)];
            if (offersChoice(exercise, k) && !taken(offered))
                colour = offered;
        }
    for (int i = 0; i < length; ++i)
        right[static_cast<std::size_t>(i)] =
            newColour[static_cast<std::size_t>(letter[static_cast<std::size_t>(i)])];
    return right;
}
