#pragma once

#include "platform/MidiPlayer.h"

#include <SDL_mixer.h>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

class AudioSystem;

// A tune file larger than this is not one of ours.
constexpr std::size_t kMaxTuneFileBytes = 8 * 1024 * 1024;

// Whether the bytes are a Standard MIDI File that the synthesiser can loop safely. FluidSynth
// parses a tune only when it starts to play, on the audio thread, and a looped tune it cannot
// parse, or one that lasts no time at all, makes it spin for ever there while holding the
// audio lock: the whole program would hang on its next sound call. So every chunk and event
// is checked here first, the tune must last at least one tick, and a tempo must not be zero.
bool IsPlayableMidi(std::string_view bytes);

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
    int m_setting1030 = 0;
};
