#pragma once

#include "platform/MidiPlayer.h"

#include <string>
#include <vector>

// A music player that plays nothing and records only how loud it was asked to be.
class VolumeMidi final : public MidiPlayer {
public:
    std::vector<int> volumes;
    void setFile(const std::string&) override {}
    void setSetting1030(int) override {}
    int state() override { return kStopped; }
    void play() override {}
    void stop() override {}
    void setVolume(int percent) override { volumes.push_back(percent); }
};
