#pragma once

#include "platform/SoundOutput.h"

#include <functional>
#include <vector>

// Plays nothing and remembers every clip it was given.
struct RecordingSound final : SoundOutput {
    std::vector<SoundClip> played;
    // Runs while the clip "plays", that is while the program is held.
    std::function<void(const SoundClip&)> whilePlaying;
    void playClip(const SoundClip& clip) override
    {
        played.push_back(clip);
        if (whilePlaying)
            whilePlaying(clip);
    }
};
