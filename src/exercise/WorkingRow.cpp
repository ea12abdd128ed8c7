/*
 * Moves workingCursor as circles are filled and cleared: in a row of 4 it goes 0, 1, 2, 3 and then
 * stays at 3.
 */
#include "exercise/WorkingRow.h"

#include <cstddef>

bool chooseInWorkingRow(Exercise& exercise, ColourIndex colour)
{
    if (exercise.workingLength <= 0 || !exercise.offered[static_cast<std::size_t>(toInt(colour))])
        return false;
    exercise.working[static_cast<std::size_t>(exercise.workingCursor)] = colour;
    if (exercise.workingCursor < exercise.workingLength - 1)
        ++exercise.workingCursor;
    return true;
}

void stepBackInWorkingRow(Exercise& exercise)
{
    // Tested before the cursor moves; the reset below indexes again, since the cursor may have
    // changed.
    auto& under = exercise.working[static_cast<std::size_t>(exercise.workingCursor)];
    // Only the last circle can be filled with the arrow still under it.
    if (!under && exercise.workingCursor > 0)
        --exercise.workingCursor;
    exercise.working[static_cast<std::size_t>(exercise.workingCursor)].reset();
}
