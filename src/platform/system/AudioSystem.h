#pragma once

// The sound device, opened once for the whole program. Without a device the program goes on
// in silence: available() is false and every sound call becomes a no-op.
//
// The MIDI soundfont: the one the environment variable SDL_SOUNDFONTS names (one or more
// .sf2/.sf3 paths separated by ';'), and only that one, also when it cannot be read; without
// it the system's General MIDI soundfont /usr/share/sounds/sf3/default-GM.sf3 or
// /usr/share/sounds/sf2/default-GM.sf2. Without any soundfont the tunes do not load and the
// music stays silent.
//
// Every SdlSoundOutput and SdlMidiPlayer made with this object must be destroyed before it.
class AudioSystem {
public:
    AudioSystem();
    ~AudioSystem();
    AudioSystem(AudioSystem&& other) noexcept;
    AudioSystem& operator=(AudioSystem&& other) noexcept;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    bool available() const { return m_available; }

private:
    void close();

    bool m_sdlStarted = false;
    bool m_mixerStarted = false;
    bool m_available = false; // the device is open
};
