#pragma once

// Every duration of the program, in milliseconds.
namespace durations {
constexpr int kIntroScreen = 3000;   // start-up screen until the main screen opens
constexpr int kTitleScroll = 600;    // one step of the scrolling caption
constexpr int kCountdownTick = 1000; // one step of the time-limit bar
constexpr int kHelpScroll = 100;     // one pixel of the help text
constexpr int kEndScreen = 3500;     // goodbye screen until the program ends
constexpr int kLongestSound = 3000;  // the most a right or wrong sound holds the screen
constexpr int kSlowAnswer = 30000;   // without a time limit, a row answered this late is slow
} // namespace durations
