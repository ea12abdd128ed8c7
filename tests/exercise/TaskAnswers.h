#pragma once

#include "exercise/Exercise.h"
#include "exercise/TaskCheck.h"
#include "exercise/TaskRows.h"

#include <cstddef>
#include <span>
#include <vector>

// The colours a child chooses for a row, in order, as a child who sees the task: right, or the
// wrong answer children give most (a colour off in each circle, one colour everywhere, the
// start of the row copied in full).
inline std::vector<ColourIndex> childChoices(const Exercise& e, bool right)
{
    std::vector<ColourIndex> out;
    const auto top = std::span(e.pattern).first(static_cast<std::size_t>(e.shownCircles));
    const auto off = [](ColourIndex c) { return ColourIndex((toInt(c) + 1) % kColourCount); };
    switch (e.task) {
    case Task::Extend:
        for (int i = e.cursor; i < e.answerEnd; ++i) {
            const ColourIndex c = e.pattern[static_cast<std::size_t>(i)];
            out.push_back(right ? c : off(c));
        }
        break;
    case Task::Copy:
        for (int i = 0; i < e.workingLength; ++i) {
            const ColourIndex c = e.pattern[static_cast<std::size_t>(i)];
            out.push_back(right ? c : off(c));
        }
        break;
    case Task::Abstract: {
        // The new colours as the choices show them, one to each letter of the pattern.
        std::vector<ColourIndex> offered;
        for (int c = 0; c < kColourCount; ++c)
            if (offersColour(e, ColourIndex(c)))
                offered.push_back(ColourIndex(c));
        std::vector<std::optional<ColourIndex>> shown(top.begin(), top.end());
        for (const int letter : structureOf(shown))
            out.push_back(right ? offered[static_cast<std::size_t>(letter)] : offered.front());
        break;
    }
    case Task::Unit: {
        const int piece = right ? smallestRepeat(top) : e.workingLength;
        for (int i = 0; i < piece; ++i)
            out.push_back(e.pattern[static_cast<std::size_t>(i)]);
        break;
    }
    }
    return out;
}
