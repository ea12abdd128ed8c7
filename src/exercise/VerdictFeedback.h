#pragma once

#include "platform/SoundOutput.h"

#include <functional>
#include <string>

class Dialogs;

// How a checked row is answered: its points, the right or wrong sound and the box, and the box
// at the end of a series.
class VerdictFeedback {
public:
    using LoadSound = std::function<SoundClip(const std::string& name)>;

    // paintNow puts the screen on the display before a sound holds the program; may be empty,
    // as may loadSound.
    VerdictFeedback(SoundOutput& sound, Dialogs& dialogs, LoadSound loadSound,
                    std::function<void()> paintNow);

    // Reads the two sounds again, at the start of each series.
    void loadSounds();
    // A right row earns one point, two against the clock.
    static int points(bool right, bool timeLimit) { return right ? (timeLimit ? 2 : 1) : 0; }
    // The sound, when the sounds are on, then the verdict's box.
    void tell(bool right, bool sounds);
    // The box of a series of this many exercises made.
    void tellSeriesEnd(int length);

private:
    SoundOutput& m_sound;
    Dialogs& m_dialogs;
    LoadSound m_loadSound;
    std::function<void()> m_paintNow;
    SoundClip m_rightSound;
    SoundClip m_wrongSound;
};
