#pragma once

#include "platform/SoundOutput.h"

#include <vector>

// Plays nothing and remembers every clip it was given.
struct RecordingSound final : SoundOutput {
    std::vector<SoundClip> played;
    void PlaySoundClip(const SoundClip& clip) override { played.push_back(clip); }
};
