#pragma once

#include "platform/SoundOutput.h"

class AudioSystem;

// Plays a wave image from memory through SDL_mixer and waits until it has finished.
class SdlSoundOutput final : public SoundOutput {
public:
    explicit SdlSoundOutput(AudioSystem& audio) : m_audio(audio) {}

    // An empty clip, a clip that is not a RIFF WAVE image, one without sound data, or no sound
    // device: nothing plays and the call returns at once. The wait never lasts longer than
    // the clip's own length plus a second.
    void playClip(const SoundClip& clip) override;

private:
    AudioSystem& m_audio;
};
