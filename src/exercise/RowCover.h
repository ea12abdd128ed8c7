#pragma once

#include <cstddef>

// What can hide the row from the child: another screen in the main screen's place, or a box in
// front of it that the child cannot answer.
enum class RowCover {
    NameBox,    // the name asked at start-up
    About,      // the about screen
    Help,       // one or more help screens
    ParentGate, // the parents' question
    ParentView, // the parent's view
};
inline constexpr std::size_t kRowCovers = 5;
