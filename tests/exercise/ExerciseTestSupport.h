#pragma once

#include "exercise/ExerciseRules.h"
#include "exercise/Palette.h"
#include "exercise/ScoreRecorder.h"
#include "support/FakeRandom.h"
#include "support/ScriptedDialogs.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct RecordingSound final : SoundOutput {
    std::vector<SoundClip> played;
    // Runs while the clip "plays", that is while the program is held.
    std::function<void(const SoundClip&)> whilePlaying;
    void PlaySoundClip(const SoundClip& clip) override
    {
        played.push_back(clip);
        if (whilePlaying)
            whilePlaying(clip);
    }
};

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
                                 "/opt/zommel", [this] { ++refreshes; }, [this] { ++paints; }})
    {
    }

    MainScreenState& s() { return rules.state(); }

    // Clicks the choice circle that shows this palette colour.
    void chooseColour(const std::string& colourIndex)
    {
        const Rgb wanted = Palette[static_cast<std::size_t>(std::stoi(colourIndex))];
        for (int k = 0; k < 10; ++k)
            if (ChoiceColours[static_cast<std::size_t>(k)] == wanted)
                rules.Choose(k);
    }

    // Fills every open circle with the right colour.
    void answerRight()
    {
        for (int i = s().AnswerPosition; i <= 13; ++i)
            chooseColour(s().solution[static_cast<std::size_t>(i)].tag);
    }

    // Fills every open circle with a colour that is not the solution's.
    void answerWrong()
    {
        for (int i = s().AnswerPosition; i <= 13; ++i) {
            const int right = std::stoi(s().solution[static_cast<std::size_t>(i)].tag);
            chooseColour(std::to_string((right + 1) % 10));
        }
    }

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
