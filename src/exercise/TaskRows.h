#pragma once

#include "exercise/ColourIndex.h"
#include "exercise/Exercise.h"
#include "exercise/TaskFamilies.h"

#include <array>

// The working row of every "stukje" row has this many circles, more than the longest unit, so
// that neither the row's length nor filling it to the end tells the child where the piece
// ends: the child stops where the piece ends and checks.
inline constexpr int kUnitWorkingLength = 6;
// A "stukje" answer has at least this many circles: the shortest piece that can repeat.
inline constexpr int kShortestPiece = 2;
// An abstract row offers one colour more than its unit needs, up to four, so that the last
// colour is not forced; never one of the top row's.
inline constexpr int kMostOffered = 4;
// An abstract row shows at least this many circles in whole units, and never fewer than two
// units, so that its kind of pattern shows.
inline constexpr int kLeastShownForAbstract = 6;

// Lays out an open exercise of this family with these shuffled colours (letter A the first,
// B the second, ...). Today's extend rows come out exactly as layOutExercise gives them.
//  - copy: the top row is `circles` circles of the unit; the working row as long, empty.
//  - extend, few grey: whole units, then exactly `circles` grey circles, the row shortened
//    where whole units would leave more.
//  - extend, few units: only `circles` whole units, then six grey circles, the row shortened.
//  - extend, middle: all fourteen circles but one grey one inside the row, between circles 6
//    and 9; which one follows the shuffle, so that any letter of the unit can be the missing one.
//  - abstract: whole units, at least six circles; the working row as long; only the next
//    colours of the shuffle offered.
//  - unit: whole units up to fourteen circles; a working row of kUnitWorkingLength.
Exercise layOutTaskRow(const TaskFamily& family,
                       const std::array<ColourIndex, kColourCount>& shuffled);

// The choice circle, 0 to 9, that offers this colour; the row's offered choices go by it.
int choiceOfColour(ColourIndex colour);
// Whether the row lets the child take this colour.
bool offersColour(const Exercise& exercise, ColourIndex colour);
