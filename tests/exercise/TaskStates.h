#pragma once

// Rows of every task as the screen is to show them, built by hand while the rules lay out only
// extend: a copy row, an extend row, an abstract row and a unit row, each half answered or
// answered wrong.
#include "exercise/MainScreenState.h"
#include "exercise/Palette.h"

#include <string_view>

namespace task_states {

// Colours by letter, A to D, and E to G for the abstract row's own colours.
inline constexpr std::array<ColourIndex, kColourCount> kShuffled = {
    ColourIndex{5}, ColourIndex{9}, ColourIndex{4}, ColourIndex{3}, ColourIndex{7},
    ColourIndex{2}, ColourIndex{8}, ColourIndex{0}, ColourIndex{6}, ColourIndex{1}};

inline ColourIndex colourOf(char letter)
{
    return kShuffled[static_cast<std::size_t>(letter - 'A')];
}

// The choice circle 0..9 that offers this colour.
inline int choiceOf(ColourIndex colour)
{
    for (int k = 0; k < kColourCount; ++k)
        if (ChoiceIndices[static_cast<std::size_t>(k)] == colour)
            return k;
    return -1;
}

enum class Phase {
    Open,  // part of the answer given, the arrow under the next circle
    Wrong, // answered with a mistake and checked
};

inline void fillTop(Exercise& e, std::string_view letters)
{
    for (std::size_t i = 0; i < Exercise::kCircles; ++i) {
        e.pattern[i] = colourOf(letters[i % letters.size()]);
        e.filled[i] = e.pattern[i];
    }
}

inline void fillWorking(Exercise& e, std::string_view letters)
{
    e.working = {};
    for (std::size_t i = 0; i < letters.size(); ++i)
        e.working[i] = colourOf(letters[i]);
    e.workingCursor = std::min(static_cast<int>(letters.size()), e.workingLength - 1);
}

inline MainScreenState stateOf(Task task, Phase phase)
{
    MainScreenState s;
    s.shuffled = kShuffled;
    Exercise& e = s.exercise;
    e.task = task;
    e.open = true;
    switch (task) {
    case Task::Copy:
        // A A B, six circles, copied circle by circle.
        fillTop(e, "AAB");
        e.shownCircles = 6;
        e.answerStart = e.shownCircles;
        e.workingLength = 6;
        fillWorking(e, phase == Phase::Open ? "AAB" : "AABABB");
        break;
    case Task::Extend:
        fillTop(e, "AB");
        for (std::size_t i = 8; i < Exercise::kCircles; ++i)
            e.filled[i].reset();
        e.filled[8] = colourOf('A');
        e.filled[9] = colourOf('B');
        e.cursor = 10;
        if (phase == Phase::Wrong) {
            for (std::size_t i = 10; i < Exercise::kCircles; ++i)
                e.filled[i] = colourOf('A');
            e.cursor = Exercise::kLastCircle;
        }
        break;
    case Task::Abstract:
        // A B B in the top row; the child may take only E, F and G.
        fillTop(e, "ABB");
        e.shownCircles = 6;
        e.answerStart = e.shownCircles;
        e.workingLength = 6;
        e.offered.fill(false);
        for (const char letter : {'E', 'F', 'G'})
            e.offered[static_cast<std::size_t>(choiceOf(colourOf(letter)))] = true;
        fillWorking(e, phase == Phase::Open ? "EFF" : "EFFEEF");
        break;
    case Task::Unit:
        // A A B A A B ...: the piece is A A B.
        fillTop(e, "AAB");
        e.answerStart = Exercise::kCircles;
        e.workingLength = 3;
        fillWorking(e, phase == Phase::Open ? "A" : "ABA");
        break;
    }
    if (phase == Phase::Wrong) {
        e.open = false;
        s.arrowVisible = false;
        s.solutionShown = true;
        s.verdictVisible = true;
        s.verdict = Verdict::Wrong;
    }
    return s;
}

inline constexpr Task kTasks[] = {Task::Copy, Task::Extend, Task::Abstract, Task::Unit};

inline const char* nameOf(Task task)
{
    switch (task) {
    case Task::Copy:
        return "nadoen";
    case Task::Extend:
        return "verder";
    case Task::Abstract:
        return "anders";
    case Task::Unit:
        return "stukje";
    }
    return "";
}

} // namespace task_states
