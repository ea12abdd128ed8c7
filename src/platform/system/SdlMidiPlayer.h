#pragma once

#include "platform/MidiPlayer.h"

#include <SDL_mixer.h>

#include <cstddef>
#include <memory>
#include <string>

class AudioSystem;

// The background tune player over SDL_mixer's music channel. A tune loops until stop().
// A missing or broken file, or no sound device, leaves it silent with state() Stopped.
class SdlMidiPlayer final : public MidiPlayer {
public:
    explicit SdlMidiPlayer(AudioSystem& audio) : m_audio(audio) {}
    ~SdlMidiPlayer() override;
    SdlMidiPlayer(const SdlMidiPlayer&) = delete;
    SdlMidiPlayer& operator=(const SdlMidiPlayer&) = delete;

    void setFile(const std::string& path) override;
    State state() override;
    void play() override;
    void stop() override;
    void setVolume(int percent) override;

private:
    struct MusicDeleter {
        void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
    };
    using MusicHandle = std::unique_ptr<Mix_Music, MusicDeleter>;

    void unload();

    AudioSystem& m_audio;
    std::string m_file;       // what the next play() plays
    std::string m_loadedFile; // what m_music holds; loading a tune costs tens of milliseconds
    // The tune as it was checked; the music is made from these bytes, so it must go first.
    std::string m_tuneBytes;
    MusicHandle m_music;
};
