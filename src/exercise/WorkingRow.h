#pragma once

#include "exercise/ColourIndex.h"
#include "exercise/Exercise.h"

// Answer entry in the working row under the top row (copy, abstract, unit).

// The choice fills the circle above the working row's arrow, which moves one on; at the row's
// last circle it stays, and a further choice fills that circle again. A colour the row does not
// offer is ignored: false.
bool chooseInWorkingRow(Exercise& exercise, ColourIndex colour);

// "Verbeter": the last colour chosen goes, and the arrow stands under its circle again. The
// circle turns grey, so that what the row holds is always what the child means: a unit's piece
// is as long as its filled circles.
void stepBackInWorkingRow(Exercise& exercise);
