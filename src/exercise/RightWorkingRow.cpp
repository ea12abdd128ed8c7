#include "exercise/RightWorkingRow.h"

#include "exercise/Palette.h"

#include <algorithm>
#include <vector>

namespace {

bool offersColour(const Exercise& exercise, ColourIndex colour)
{
    for (int k = 0; k < kColourCount; ++k)
        if (ChoiceIndices[static_cast<std::size_t>(k)] == colour && offersChoice(exercise, k))
            return true;
    return false;
}

} // namespace

bool offersChoice(const Exercise& exercise, int choice)
{
    return choice >= 0 && choice < kColourCount &&
           exercise.offered[static_cast<std::size_t>(choice)];
}

std::array<std::optional<ColourIndex>, Exercise::kCircles> rightWorkingRow(const Exercise& exercise)
{
    std::array<std::optional<ColourIndex>, Exercise::kCircles> right{};
    const int length = std::clamp(exercise.workingLength, 0, Exercise::kCircles);
    if (exercise.task != Task::Abstract) {
        for (int i = 0; i < length; ++i)
            right[static_cast<std::size_t>(i)] = exercise.pattern[static_cast<std::size_t>(i)];
        return right;
    }

    // The top row's structure: each circle's letter, in the order the colours first appear.
    std::vector<ColourIndex> topColours;
    std::array<std::size_t, Exercise::kCircles> letter{};
    for (int i = 0; i < length; ++i) {
        const ColourIndex colour = exercise.pattern[static_cast<std::size_t>(i)];
        auto found = std::find(topColours.begin(), topColours.end(), colour);
        if (found == topColours.end())
            found = topColours.insert(topColours.end(), colour);
        letter[static_cast<std::size_t>(i)] = static_cast<std::size_t>(found - topColours.begin());
    }
    // Each letter its own new colour: the first the child gave it that no letter before took.
    std::vector<std::optional<ColourIndex>> newColour(topColours.size());
    const auto taken = [&](ColourIndex colour) {
        return std::find(newColour.begin(), newColour.end(), colour) != newColour.end();
    };
    for (std::size_t l = 0; l < newColour.size(); ++l)
        for (int i = 0; i < length && !newColour[l]; ++i) {
            const auto& given = exercise.working[static_cast<std::size_t>(i)];
            if (letter[static_cast<std::size_t>(i)] == l && given &&
                offersColour(exercise, *given) && !taken(*given))
                newColour[l] = given;
        }
    for (auto& colour : newColour)
        for (int k = 0; k < kColourCount && !colour; ++k) {
            const ColourIndex offered = ChoiceIndices[static_cast<std::size_t>(k)];
            if (offersChoice(exercise, k) && !taken(offered))
                colour = offered;
        }
    for (int i = 0; i < length; ++i)
        right[static_cast<std::size_t>(i)] = newColour[letter[static_cast<std::size_t>(i)]];
    return right;
}
