#pragma once

#include "platform/MidiPlayer.h"

#include <optional>
#include <string>
#include <vector>

// Behaves as the real player does (Playing after play, Stopped after stop) unless a state is
// forced, and records every call.
class FakeMidiPlayer final : public MidiPlayer {
public:
    std::vector<std::string> calls;
    std::optional<State> forcedState;
    std::string file;
    bool playing = false;
    // Each loudness asked for, in order; also among the calls.
    std::vector<int> volumes;

    void setFile(const std::string& path) override
    {
        calls.push_back("file " + path);
        file = path;
    }
    State state() override
    {
        calls.push_back("state");
        if (forcedState)
            return *forcedState;
        return playing ? State::Playing : State::Stopped;
    }
    void play() override
    {
        calls.push_back("play");
        playing = true;
    }
    void stop() override
    {
        calls.push_back("stop");
        playing = false;
    }
    void setVolume(int percent) override
    {
        calls.push_back("volume " + std::to_string(percent));
        volumes.push_back(percent);
    }
};
