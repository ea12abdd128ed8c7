#pragma once

#include "platform/Rgb.h"
#include "platform/SoundOutput.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct CircleView {
    Rgb fill{};
    std::string tag; // its ColourIndex as a one-digit text
    bool visible = true;
};

struct ButtonView {
    bool visible = false;
    bool enabled = false;
};

enum class Verdict { Right, Wrong };

// Everything the main screen shows and the running series, as plain data. The screen paints
// what this says; the rules change nothing else.
struct MainScreenState {
    // The running series.
    std::string TitleText;
    std::int16_t PictureNumber = 1;
    SoundClip RightSound;
    SoundClip WrongSound;
    std::int16_t ScoreLevel = 1;
    std::int16_t ExerciseCount = 0;
    std::int16_t Points = 0;
    std::string ColourA, ColourB, ColourC;
    std::int16_t ColourD = 0;
    std::int16_t PatternLevel = 1;
    std::int16_t AnswerStart = 8;
    std::int16_t AnswerPosition = 8;
    std::int16_t CorrectCount = 0;
    std::int16_t CountdownTicks = 1;

    // True from the moment an exercise is laid out until it is checked. Choices and checks
    // outside that time are ignored, so no exercise is ever checked twice.
    bool exerciseOpen = false;

    // Controls.
    std::string caption = "-";
    std::array<CircleView, 14> circles{};     // shpCirkel(0..13)
    std::array<CircleView, 14> solution{};    // shpCirkel2(8..13); 0..7 unused
    std::vector<std::string> shuffled;        // lstGetallen
    std::string seriesLength = "10";          // txtAantalOef
    std::string animationPath;                // txtAnimGif
    int arrowLeft = 120 + 840 * 8;            // imgPijl, twips
    bool arrowVisible = true;
    bool solutionLabelVisible = false;        // lblOplossing
    ButtonView correct;                       // cmdVerbeter "Verbeter"
    ButtonView check;                         // cmdControleer "Juist ?"
    ButtonView again;                         // cmdOpnieuw "Nog eens"
    bool verdictVisible = false;              // imgControle
    Verdict verdict = Verdict::Right;
    std::string pointsText = "00";            // lblScore
    std::string countText = "00";             // lblMaxScore

    // Settings panel.
    bool settingsVisible = false;
    int colours = 2;                          // opt4 / opt5 / opt6: 2, 3 or 4
    int exercises = 10;                       // opt1 / opt2 / opt3: 10, 20 or 30
    bool timeLimit = false;                   // chkTijd
    bool sounds = true;                       // chkGeluid

    // Countdown display and timer.
    int progressMin = 0;
    int progressMax = 10;
    int progressValue = 0;                    // prgBar1
    bool progressVisible = false;
    bool timeLabelVisible = false;            // lblTijd
    bool countdownEnabled = false;            // tmrTijd2
    // Goes up each time the countdown is started, so the screen restarts its timer from zero
    // even when it was stopped and started within one operation.
    int countdownStarts = 0;
};
