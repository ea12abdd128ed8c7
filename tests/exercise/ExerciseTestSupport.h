#pragma once

#include "exercise/ExerciseRules.h"
#include "exercise/Palette.h"
#include "platform/Session.h"
#include "scores/ScoreRecorder.h"
#include "support/FakeRandom.h"
#include "support/RecordingSound.h"
#include "support/ScriptedDialogs.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct RecordingScores final : ScoreRecorder {
    std::vector<std::pair<int, int>> offered; // points, level
    std::function<void()> onOffer;
    void recordCheckedExercise(int points, int level) override
    {
        offered.emplace_back(points, level);
        if (onOffer)
            onOffer();
    }
};

// The main screen's rules with every outside dependency recorded.
struct ExerciseFixture {
    explicit ExerciseFixture(std::vector<double> randoms = {0.0})
        : random(std::move(randoms)),
          rules(ExerciseServices{random, sound, dialogs, scores,
                                 [this](const std::string& name) {
                                     loadedSounds.push_back(name);
                                     return SoundClip("clip:" + name);
                                 },
                                 [this](const std::string& path) { animations.push_back(path); },
                                 session, [this] { ++refreshes; }, [this] { ++paints; }})
    {
    }

    const MainScreenState& s() const { return rules.state(); }

    // Clicks the choice circle that offers this colour.
    void chooseColour(ColourIndex colour)
    {
        for (int k = 0; k < kColourCount; ++k)
            if (ChoiceIndices[static_cast<std::size_t>(k)] == colour)
                rules.Choose(k);
    }

    // Fills every open circle with the right colour.
    void answerRight()
    {
        for (int i = s().exercise.cursor; i <= 13; ++i)
            chooseColour(s().exercise.pattern[static_cast<std::size_t>(i)]);
    }

    // Fills every open circle with a colour that is not the solution's.
    void answerWrong()
    {
        for (int i = s().exercise.cursor; i <= 13; ++i) {
            const int right = toInt(s().exercise.pattern[static_cast<std::size_t>(i)]);
            chooseColour(ColourIndex((right + 1) % kColourCount));
        }
    }

    Session session{"/opt/zommel", {}};
    FakeRandom random;
    RecordingSound sound;
    ScriptedDialogs dialogs;
    RecordingScores scores;
    std::vector<std::string> loadedSounds;
    std::vector<std::string> animations;
    int refreshes = 0;
    int paints = 0;
    ExerciseRules rules;
};
