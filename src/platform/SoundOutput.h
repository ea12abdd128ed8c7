#pragma once

#include <string>

// The bytes of a whole wave file, as read from disk; empty when reading failed.
using SoundClip = std::string;

class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // Plays the clip and returns when it has finished. An empty or unplayable clip returns at once.
    virtual void playClip(const SoundClip& clip) = 0;
};
