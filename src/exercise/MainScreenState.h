#pragma once

#include "exercise/ColourIndex.h"
#include "exercise/Palette.h"
#include "platform/Rgb.h"

#include <array>
#include <optional>
#include <string>

// The settings panel's choices; a new series starts from them.
struct Settings {
    int colours = 2;        // in the repeating unit: 2, 3 or 4
    int seriesLength = 10;  // exercises in a series: 10, 20 or 30
    bool timeLimit = false; // fifteen seconds per exercise, and two points for a right answer
    bool sounds = true;
    // The screen's helpers, not part of the panel's rules but kept with each series.
    bool speech = true;
    bool shapes = false;
};

// One row of fourteen circles: the pattern, and the circles the child fills from answerStart on.
struct Exercise {
    static constexpr int kCircles = 14;
    static constexpr int kLastCircle = kCircles - 1;

    // The right colour of every circle; from answerStart on this is the solution.
    std::array<ColourIndex, kCircles> pattern{};
    // What each circle shows: the pattern before answerStart, the child's choices after it;
    // nothing is a grey circle.
    std::array<std::optional<ColourIndex>, kCircles> filled{};
    int answerStart = 8; // 9 for a unit of three colours, 8 otherwise
    int cursor = 8;      // the circle under the arrow, which the next choice fills
    // From the moment the exercise is laid out until it is checked. Choices and checks outside
    // that time are ignored, so no exercise is ever checked twice.
    bool open = false;

    // How many circles from 8 to 13 show their right colour.
    int rightCircles() const
    {
        int right = 0;
        for (int i = 8; i <= kLastCircle; ++i)
            right += filled[static_cast<std::size_t>(i)] == pattern[static_cast<std::size_t>(i)];
        return right;
    }
};

// The running series, fixed at its start from the settings.
struct Series {
    int length = 10;
    int level = 1; // the number of colours less one; the score table keeps it
    int count = 0; // exercises checked
    int points = 0;
};

struct ButtonView {
    bool visible = false;
    bool enabled = false;
};

enum class Verdict { Right, Wrong };

// Everything the main screen shows, as plain data. The screen paints what this says; only the
// rules change it.
struct MainScreenState {
    Settings settings;
    Series series;
    Exercise exercise;
    // The ten colours of the last shuffle; the pattern's unit is the first two, three or four.
    std::array<ColourIndex, kColourCount> shuffled{};

    std::string title; // scrolls through the caption
    std::string caption = "-";
    int pictureNumber = 1; // beer1.gif to beer16.gif beside the exercise
    bool arrowVisible = true;
    bool solutionShown = false; // the solution row under the answer and its label
    ButtonView correct;         // "Verbeter"
    ButtonView check;           // "Juist ?"
    ButtonView again;           // "Nog eens"
    bool verdictVisible = false;
    Verdict verdict = Verdict::Right;
    bool settingsVisible = false;

    // The countdown: a bar of ten ticks and its label.
    static constexpr int kCountdownTicks = 10;
    int countdownTicks = 1; // the tick that comes next
    int progressValue = 0;
    bool progressVisible = false;
    bool countdownEnabled = false;
    // Goes up each time the countdown is started, so the screen restarts its timer from zero
    // even when it was stopped and started within one operation.
    int countdownStarts = 0;

    Rgb circleFill(int circle) const
    {
        const auto& shown = exercise.filled[static_cast<std::size_t>(circle)];
        return shown ? paletteColour(*shown) : Grey;
    }
    Rgb solutionFill(int circle) const
    {
        return paletteColour(exercise.pattern[static_cast<std::size_t>(circle)]);
    }
};
