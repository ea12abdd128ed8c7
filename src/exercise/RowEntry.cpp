#include "exercise/RowEntry.h"

#include "exercise/TaskCheck.h"
#include "exercise/TaskRows.h"

#include <algorithm>
#include <cstddef>

std::optional<EntryButtons> enterChoice(Exercise& exercise, ColourIndex colour)
{
    if (exercise.workingLength > 0) {
        if (!chooseInWorkingRow(exercise, colour))
            return std::nullopt;
        return EntryButtons{workingRowMayCheck(exercise), true};
    }
    const int last = exercise.answerEnd - 1;
    exercise.filled[static_cast<std::size_t>(exercise.cursor)] = colour;
    // The last circle can be chosen again and again; the arrow stays under it.
    exercise.cursor = std::min(exercise.cursor + 1, last);
    return EntryButtons{exercise.cursor == last, true};
}

EntryButtons stepBack(Exercise& exercise)
{
    if (exercise.workingLength > 0) {
        stepBackInWorkingRow(exercise);
        return EntryButtons{workingRowMayCheck(exercise), workingFilled(exercise) > 0};
    }
    // Never back into the given pattern.
    exercise.cursor = std::max(exercise.cursor - 1, exercise.answerStart);
    return EntryButtons{};
}

bool chooseInWorkingRow(Exercise& exercise, ColourIndex colour)
{
    if (exercise.workingLength <= 0 || !offersColour(exercise, colour))
        return false;
    exercise.working[static_cast<std::size_t>(exercise.workingCursor)] = colour;
    if (exercise.workingCursor < exercise.workingLength - 1)
        ++exercise.workingCursor;
    return true;
}

void stepBackInWorkingRow(Exercise& exercise)
{
    if (exercise.workingLength <= 0)
        return;
    auto& under = exercise.working[static_cast<std::size_t>(exercise.workingCursor)];
    // Only the last circle can be filled with the arrow still under it.
    if (!under && exercise.workingCursor > 0)
        --exercise.workingCursor;
    exercise.working[static_cast<std::size_t>(exercise.workingCursor)].reset();
}
