#pragma once

#include "platform/MidiPlayer.h"

#include <SDL_mixer.h>

#include <memory>
#include <string>

class AudioSystem;

// The background tune player over SDL_mixer's music channel. A tune loops until stop().
// A missing or broken file, or no sound device, leaves it silent with state() 0.
class SdlMidiPlayer final : public MidiPlayer {
public:
    explicit SdlMidiPlayer(AudioSystem& audio) : m_audio(audio) {}
    ~SdlMidiPlayer() override;
    SdlMidiPlayer(const SdlMidiPlayer&) = delete;
    SdlMidiPlayer& operator=(const SdlMidiPlayer&) = delete;

    void setFile(const std::string& path) override;
    // The player has nothing this setting could mean; it is kept only to be read back.
    void setSetting1030(int value) override { m_setting1030 = value; }
    int setting1030() const { return m_setting1030; }
    int state() override;
    void play() override;
    void stop() override;

private:
    struct MusicDeleter {
        void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
    };
    using MusicHandle = std::unique_ptr<Mix_Music, MusicDeleter>;

    AudioSystem& m_audio;
    std::string m_file;       // what the next play() plays
    std::string m_loadedFile; // what m_music holds; loading a tune costs tens of milliseconds
    MusicHandle m_music;
    int m_setting1030 = 0;
};
