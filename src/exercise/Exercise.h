#pragma once

#include "exercise/ColourIndex.h"
#include "exercise/TaskFamilies.h"

#include <array>
#include <optional>
#include <string_view>

// One row of circles: the pattern, and the circles the child fills from answerStart on. The one
// place that knows how long the row is and where its answer begins.
struct Exercise {
    static constexpr int kCircles = 14;
    static constexpr int kLastCircle = kCircles - 1;
    // The row shows at least this many circles of the pattern, in whole units, before the
    // grey ones; the solution row stands under the circles from here to the end.
    static constexpr int kLeastGiven = 8;
    static constexpr int kFirstSolutionCircle = kLeastGiven;

    // The right colour of every circle; from answerStart to answerEnd this is the solution.
    std::array<ColourIndex, kCircles> pattern{};
    // What each circle shows: the pattern outside answerStart to answerEnd, the child's choices
    // inside; nothing is a grey circle.
    std::array<std::optional<ColourIndex>, kCircles> filled{};
    int answerStart = kLeastGiven;
    // One past the last circle the child fills: the row's end, or the circle after a grey one
    // inside the row.
    int answerEnd = kCircles;
    int cursor = kLeastGiven; // the circle under the arrow, which the next choice fills
    // What the child is asked to do with the row. Extend rows are filled in the top row itself;
    // the other tasks have a working row under it (where extend shows its solution).
    Task task = Task::Extend;
    // The top row's circles that are shown at all: a copy row is 4 to 8 circles long.
    int shownCircles = kCircles;
    // The working row: workingLength circles the child fills from the left, the arrow under
    // workingCursor; 0 for extend.
    int workingLength = 0;
    std::array<std::optional<ColourIndex>, kCircles> working{};
    int workingCursor = 0;
    // The colour choices the child may take: an abstract row offers only colours not in its top
    // row.
    std::array<bool, kColourCount> offered = [] {
        std::array<bool, kColourCount> all{};
        all.fill(true);
        return all;
    }();

    // From the moment the exercise is laid out until it is checked. Choices and checks outside
    // that time are ignored, so no exercise is ever checked twice.
    bool open = false;

    // The circles the child fills in the top row: from answerStart to answerEnd.
    int circlesToFill() const { return answerEnd - answerStart; }

    // How many of the circles the child fills show their right colour.
    int rightCircles() const
    {
        int right = 0;
        for (int i = answerStart; i < answerEnd; ++i)
            right += filled[static_cast<std::size_t>(i)] == pattern[static_cast<std::size_t>(i)];
        return right;
    }
    bool allRight() const { return rightCircles() == circlesToFill(); }
    // Every circle the child fills shows a colour: no grey one is left, in the working row where
    // the row has one.
    bool full() const
    {
        for (int i = 0; i < workingLength; ++i)
            if (!working[static_cast<std::size_t>(i)])
                return false;
        for (int i = answerStart; i < answerEnd; ++i)
            if (!filled[static_cast<std::size_t>(i)])
                return false;
        return true;
    }
};

// Lays out an open exercise of this repeating unit ("AB", "AABC": letter A is the first of the
// shuffled colours, B the second, ...). The row shows the whole units that reach at least
// kLeastGiven circles, and never fewer than two; the child fills the rest, the arrow under the
// first grey circle. A unit of two to four letters, A to D.
Exercise layOutExercise(std::string_view unit,
                        const std::array<ColourIndex, kColourCount>& shuffled);
