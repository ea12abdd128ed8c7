#pragma once

#include "platform/MidiPlayer.h"

#include <chrono>
#include <memory>
#include <string>

class AudioSystem;

// The background tune player: FluidSynth makes the tune into sound, and SDL_mixer takes it as
// its music. A tune loops until stop(). A missing or broken file, or no sound device, leaves
// it silent with state() Stopped.
//
// The synthesiser runs inside the mixer's audio lock, and handing the music to the mixer or
// taking it back takes that lock: all of them are made on a thread of the player's own, so that a
// synthesiser that holds the lock long holds up the music, never the screen. state() tells what was
// last asked and could be started.
class SdlMidiPlayer final : public MidiPlayer {
public:
    explicit SdlMidiPlayer(AudioSystem& audio);
    ~SdlMidiPlayer() override;
    SdlMidiPlayer(const SdlMidiPlayer&) = delete;
    SdlMidiPlayer& operator=(const SdlMidiPlayer&) = delete;

    void setFile(const std::string& path) override;
    State state() override;
    void play() override;
    void stop() override;
    void setVolume(int percent) override;

    // Waits until the music thread has carried out every call made so far, a tune loaded
    // included; false when it has not within the limit.
    bool settle(std::chrono::milliseconds limit);

private:
    struct Worker;

    AudioSystem& m_audio;
    std::string m_file;       // what the next play() plays
    std::string m_loadedFile; // what the music thread holds; a load costs tens of milliseconds
    // Shared with the music thread, which may outlive the player when the lock never comes.
    std::shared_ptr<Worker> m_worker;
};
