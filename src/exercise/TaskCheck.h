#pragma once

#include "exercise/ColourIndex.h"
#include "exercise/Exercise.h"

#include <optional>
#include <span>
#include <vector>

// The verdict on a row as "Juist ?" gives it, and how near it came: the circles right of those
// the task asks for, for the ladder's share of a wrong answer.
struct TaskVerdict {
    bool right = false;
    int rightCircles = 0;
    int circlesToFill = 0;

    bool operator==(const TaskVerdict&) const = default;
};

// Checks the row by its task:
//  - copy: every circle of the working row the colour of the circle above it;
//  - extend: every grey circle of the top row its pattern's colour, as ever;
//  - abstract: the working row the same kind of pattern as the top row, in colours the row
//    offered (see structureVerdict);
//  - unit: the working row exactly the smallest piece that repeats from the start of the top
//    row, in its colours (see unitVerdict).
TaskVerdict checkTaskRow(const Exercise& exercise);

// The kind of pattern a row of colours is: each circle numbered by the first colour like it,
// from 0, so that A B B A B B and C D D C D D are both 0 1 1 0 1 1.
std::vector<int> structureOf(std::span<const std::optional<ColourIndex>> circles);

// A made row against the pattern: right when it has the pattern's kind and only allowed
// colours. A circle counts as right when it shows its letter's colour and no other letter has
// that colour: two letters in one colour, where the pattern has them different, are wrong at
// every circle of both. A letter's colour is the allowed one it shows most often in the made
// row (of equals, the one that got there first), so that one slip costs one circle.
TaskVerdict structureVerdict(std::span<const ColourIndex> pattern,
                             std::span<const std::optional<ColourIndex>> made,
                             const std::array<bool, kColourCount>& allowed);

// The length of the smallest piece that the row repeats from its start: 2 for A B A B A B, 3
// for A A B A A B, the whole length for a row that does not repeat.
int smallestRepeat(std::span<const ColourIndex> row);

// The piece against the row: right when it is exactly the row's first smallestRepeat circles.
// A piece twice as long (A B A B for A B) repeats too, but is not the smallest: wrong. The
// circles right are the share of places right over the longer of the piece and the child's,
// counted in the piece's circles: A B A B for A B has 1 of 2.
TaskVerdict unitVerdict(std::span<const ColourIndex> row,
                        std::span<const std::optional<ColourIndex>> made);

// Whether "Juist ?" may check a working row: copy and abstract when every circle is filled, the
// unit once it holds a piece that could repeat (the child decides where it ends). Extend rows
// keep their own rule: the arrow at the last circle to fill.
bool workingRowMayCheck(const Exercise& exercise);

// The working row's circles the child has filled, from the left.
int workingFilled(const Exercise& exercise);
