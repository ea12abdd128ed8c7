#include "platform/system/SdlMidiPlayer.h"

#include "platform/system/AudioSystem.h"

SdlMidiPlayer::~SdlMidiPlayer()
{
    if (m_music)
        Mix_HaltMusic();
}

void SdlMidiPlayer::setFile(const std::string& path) { m_file = path; }

int SdlMidiPlayer::state()
{
    if (!m_audio.available() || !m_music)
        return kStopped;
    return Mix_PlayingMusic() != 0 ? kPlaying : kStopped;
}

void SdlMidiPlayer::play()
{
    if (!m_audio.available())
        return;
    if (!m_music || m_loadedFile != m_file) {
        // Free the old tune first: the synthesiser of each loaded tune holds a whole soundfont.
        Mix_HaltMusic();
        m_music.reset();
        m_loadedFile.clear();
        if (m_file.empty())
            return;
        m_music.reset(Mix_LoadMUS(m_file.c_str()));
        if (!m_music)
            return;
        m_loadedFile = m_file;
    }
    // Loop for ever: the music plays on until it is switched off.
    Mix_PlayMusic(m_music.get(), -1);
}

void SdlMidiPlayer::stop()
{
    if (m_audio.available())
        Mix_HaltMusic();
}
