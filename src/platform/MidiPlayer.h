#pragma once

#include <string>

// The background tune player: the five operations the music rules use, and its loudness.
class MidiPlayer {
public:
    static constexpr int kPlaying = 2;
    static constexpr int kStopped = 0;

    virtual ~MidiPlayer() = default;
    // The next play() plays this file.
    virtual void setFile(const std::string& path) = 0;
    // Setting 1030; nothing is read back.
    virtual void setSetting1030(int value) = 0;
    // kPlaying while a tune plays, kStopped after stop(); any other value means neither.
    virtual int state() = 0;
    virtual void play() = 0;
    virtual void stop() = 0;
    // Loudness of the music, 0..100; it holds for the tune playing and for later ones.
    virtual void setVolume(int percent) = 0;
};
