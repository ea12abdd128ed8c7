#pragma once

#include <string>

class MidiPlayer;
class Speaker;

// What the "spreken" switch governs: phrases go to the speaker while it is on, and the music
// is turned down from the start of a phrase until the voice falls silent.
class Narrator {
public:
    // Music loudness, in percent, while a phrase plays and otherwise.
    static constexpr int kQuietMusic = 25;
    static constexpr int kFullMusic = 100;

    // Takes over the speaker's silence handler and lets go of it when destroyed; the speaker
    // and the player must outlive the narrator.
    Narrator(Speaker& speaker, MidiPlayer& music, bool on);
    ~Narrator();
    // Says nothing and turns nothing down: where no voice is given, e.g. in tests of other
    // things.
    static Narrator& none();

    Narrator(const Narrator&) = delete;
    Narrator& operator=(const Narrator&) = delete;

    bool on() const { return m_on; }
    // Off cuts off the phrase that is playing.
    void setOn(bool on);

    // Says the phrase, cutting off the one before; nothing while off or for an empty phrase.
    void say(const std::string& phrase);

private:
    void musicDown();
    void musicUp();

    Speaker& m_speaker;
    MidiPlayer& m_music;
    bool m_on;
    bool m_musicDown = false;
};
