#pragma once

#include <string>

// The background tune player, with the four operations the music rules use.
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
};
