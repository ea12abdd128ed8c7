#include "media/Narrator.h"

#include "platform/MidiPlayer.h"
#include "platform/Speaker.h"

Narrator::Narrator(Speaker& speaker, MidiPlayer& music, bool on)
    : m_speaker(speaker), m_music(music), m_on(on)
{
    m_speaker.setSilenceHandler([this] { musicUp(); });
}

Narrator& Narrator::none()
{
    struct NoSpeaker final : Speaker {
        bool say(const std::string&) override { return false; }
        void stop() override {}
        void setSilenceHandler(std::function<void()>) override {}
    };
    struct NoMusic final : MidiPlayer {
        void setFile(const std::string&) override {}
        State state() override { return State::Stopped; }
        void play() override {}
        void stop() override {}
        void setVolume(int) override {}
    };
    static NoSpeaker speaker;
    static NoMusic music;
    static Narrator narrator(speaker, music, false);
    return narrator;
}

Narrator::~Narrator()
{
    m_speaker.setSilenceHandler({});
}

void Narrator::setOn(bool on)
{
    m_on = on;
    if (!on) {
        m_speaker.stop();
        musicUp();
    }
}

void Narrator::say(const std::string& phrase)
{
    if (!m_on || phrase.empty())
        return;
    if (m_speaker.say(phrase))
        musicDown();
    else
        musicUp(); // whatever played before has been cut off
}

void Narrator::musicDown()
{
    if (m_musicDown)
        return;
    m_musicDown = true;
    m_music.setVolume(kQuietMusic);
}

void Narrator::musicUp()
{
    if (!m_musicDown)
        return;
    m_musicDown = false;
    m_music.setVolume(kFullMusic);
}
