#pragma once

#include "exercise/ColourIndex.h"
#include "exercise/Exercise.h"

#include <optional>

// Answer entry: into the grey circles of an extend row, or into the working row under the top
// row (copy, abstract, unit).

// Which of "Juist ?" and "Verbeter" show after a choice or a correction.
struct EntryButtons {
    bool check = false;
    bool stepBack = false;

    bool operator==(const EntryButtons&) const = default;
};

// A choice of this colour, as the row takes it; nothing when it does not (a colour the row does
// not offer). In an extend row it fills the circle above the arrow, which moves one on and stays
// at the last circle to fill, "Juist ?" showing once it is there; in a working row see
// chooseInWorkingRow, "Juist ?" showing as workingRowMayCheck says.
std::optional<EntryButtons> enterChoice(Exercise& exercise, ColourIndex colour);

// "Verbeter". In an extend row the arrow steps back one circle, never before the first to fill,
// and both buttons hide until the next choice; in a working row see stepBackInWorkingRow, and
// "Verbeter" stays while there is a colour left to take back.
EntryButtons stepBack(Exercise& exercise);

// The choice fills the circle above the working row's arrow, which moves one on; at the row's
// last circle it stays, and a further choice fills that circle again. A colour the row does not
// offer is ignored: false.
bool chooseInWorkingRow(Exercise& exercise, ColourIndex colour);

// The last colour chosen in the working row goes, and the arrow stands under its circle again.
// The circle turns grey, so that what the row holds is always what the child means: a unit's
// piece is as long as its filled circles.
void stepBackInWorkingRow(Exercise& exercise);
