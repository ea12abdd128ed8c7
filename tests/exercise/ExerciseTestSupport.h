#pragma once

#include "TaskAnswers.h"
#include "exercise/ExerciseRules.h"
#include "exercise/Palette.h"
#include "scores/ScoreRecorder.h"
#include "scores/Session.h"
#include "support/FakeClock.h"
#include "support/FakeRandom.h"
#include "support/RecordingScores.h"
#include "support/RecordingSound.h"
#include "support/ScriptedDialogs.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Clicks the choice circle that offers this colour.
inline void chooseColour(ExerciseRules& rules, ColourIndex colour)
{
    // Turns a colour index into its place among the choices, because choose() takes the place. A
    // colour that is not offered clicks nothing.
    for (int k = 0; k < kColourCount; ++k)
        if (ChoiceIndices[static_cast<std::size_t>(k)] == colour)
            rules.choose(k);
}

// Answers the row as a child who sees its task: every open circle of an extend row in the right
// colour, or in one that is not the solution's; a working row right, or wrong as children get it
// wrong (TaskAnswers.h).
inline void answerOpenCircles(ExerciseRules& rules, bool right)
{
    for (const ColourIndex colour : childChoices(rules.state().exercise, right))
        chooseColour(rules, colour);
}

// The main screen's rules with every outside dependency recorded.
struct ExerciseFixture {
    explicit ExerciseFixture(std::vector<double> randoms = {0.0},
                             ProgressStore& progress = NoProgressStore::instance())
        : random(std::move(randoms)),
          rules(ExerciseServices{{random, sound, dialogs, session, NoPreferencesStore::instance(),
                                  progress, clock,
                                  [this](const std::string& note) { adultNotes.push_back(note); }},
                                 scores,
                                 [this](const std::string& name) {
                                     loadedSounds.push_back(name);
                                     return SoundClip("clip:" + name);
                                 },
                                 [this](const std::string& path) { animations.push_back(path); },
                                 [this] { ++refreshes; },
                                 [this] { ++paints; }})
    {
    }

    const MainScreenState& s() const { return rules.state(); }

    // The leading :: is needed, since this member hides the free function of the same name.
    void chooseColour(ColourIndex colour) { ::chooseColour(rules, colour); }
    void answerRight() { answerOpenCircles(rules, true); }
    void answerWrong() { answerOpenCircles(rules, false); }

    Session session{"/opt/zommel", {}};
    FakeRandom random;
    RecordingSound sound;
    ScriptedDialogs dialogs;
    RecordingScores scores;
    std::vector<std::string> loadedSounds;
    std::vector<std::string> animations;
    int refreshes = 0;
    int paints = 0;
    std::vector<std::string> adultNotes;
    FakeClock clock{Moment{1797415200000, 60}}; // 2026-12-16T10:00:00Z, 11:00 in Amsterdam
    // Declared last because it is built from the members above. They must exist before it and
    // outlive it.
    ExerciseRules rules;
};
