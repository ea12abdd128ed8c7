#pragma once

#include "platform/Speaker.h"

#include <functional>
#include <string>
#include <vector>

// Records what would be said; silence() plays the voice falling silent.
class FakeSpeaker final : public Speaker {
public:
    std::vector<std::string> said;
    int stops = 0;
    bool canSpeak = true;
    // Runs as each phrase starts, to interleave it with other recorded events.
    std::function<void(const std::string&)> onSay;

    bool say(const std::string& phrase) override
    {
        said.push_back(phrase);
        if (onSay)
            onSay(phrase);
        return canSpeak;
    }
    void stop() override { ++stops; }
    void setSilenceHandler(std::function<void()> handler) override
    {
        m_onSilence = std::move(handler);
    }

    void silence()
    {
        if (m_onSilence)
            m_onSilence();
    }

private:
    std::function<void()> m_onSilence;
};
