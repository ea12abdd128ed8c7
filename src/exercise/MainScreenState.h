#pragma once

#include "exercise/ColourIndex.h"
#include "exercise/Exercise.h"
#include "exercise/Palette.h"
#include "exercise/Switches.h"
#include "platform/Rgb.h"

#include <array>
#include <string>
#include <string_view>

// The running series, fixed at its start from the settings.
struct Series {
    int length = 10;
    int level = 1; // the number of colours less one; the score table keeps it
    int count = 0; // exercises checked
    int points = 0;
    bool adaptive = false; // "vanzelf": each kind from the ladder, level from the kind shown
};

// A button of the exercise, which takes clicks whenever it shows.
struct ButtonView {
    bool visible = false;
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
    std::string_view unit = "AB"; // the repeating unit of the exercise on the screen
    // The item family of the exercise on the screen, as the ladder and the store name it; a
    // fixed level's is its unit's.
    std::string_view family = "AB";
    // In "vanzelf": how far up the ladder the child has come, 0 to 1.
    double ladderHeight = 0.0;

    std::string title; // scrolls through the caption
    std::string caption = "-";
    int pictureNumber = 1; // beer1.gif to beer16.gif beside the exercise
    bool arrowVisible = true;
    bool solutionShown = false; // the solution row under the answer and its label
    ButtonView stepBack;        // "Verbeter"
    ButtonView check;           // "Juist ?"
    ButtonView again;           // "Nog eens"
    bool verdictVisible = false;
    Verdict verdict = Verdict::Right;
    bool settingsVisible = false;

    // The countdown: a bar of one tick a second for the "15 seconden" the switch promises,
    // and its label.
    static constexpr int kCountdownTicks = 15;
    int countdownTicks = 1; // the tick that comes next
    int countdownValue = 0;
    bool countdownVisible = false;
    bool countdownEnabled = false;
    // The row is hidden from the child: the countdown stands still where it was, and the row's
    // time does not count.
    bool rowHidden = false;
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
