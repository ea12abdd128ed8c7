#pragma once

#include <string>

// The background tune player: the four operations the music rules use, and its loudness.
class MidiPlayer {
public:
    enum class State {
        Stopped, // after stop(), or with nothing to play
        Playing, // a tune plays
        Neither, // e.g. still starting: the music rules leave it alone
    };

    virtual ~MidiPlayer() = default;
    // The next play() plays this file.
    virtual void setFile(const std::string& path) = 0;
    virtual State state() = 0;
    virtual void play() = 0;
    virtual void stop() = 0;
    // Loudness of the music, 0..100; it holds for the tune playing and for later ones.
    virtual void setVolume(int percent) = 0;
};
