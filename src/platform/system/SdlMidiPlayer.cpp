#include "platform/system/SdlMidiPlayer.h"

#include "platform/FileRead.h"
#include "platform/PlayableMidi.h"
#include "platform/system/AudioSystem.h"

#include <SDL.h>

#include <algorithm>
#include <climits>

SdlMidiPlayer::~SdlMidiPlayer()
{
    unload();
}

void SdlMidiPlayer::setFile(const std::string& path)
{
    m_file = path;
}

MidiPlayer::State SdlMidiPlayer::state()
{
    if (!m_audio.available() || !m_music)
        return State::Stopped;
    return Mix_PlayingMusic() != 0 ? State::Playing : State::Stopped;
}

void SdlMidiPlayer::unload()
{
    if (m_music)
        Mix_HaltMusic();
    m_music.reset();
    m_tuneBytes.clear();
    m_loadedFile.clear();
}

void SdlMidiPlayer::play()
{
    if (!m_audio.available())
        return;
    if (!m_music || m_loadedFile != m_file) {
        // Free the old tune first: the synthesiser of each loaded tune holds a whole soundfont.
        unload();
        if (m_file.empty())
            return;
        // Read once and hand the checked bytes over, so the file cannot change in between.
        auto bytes = readWholeFile(m_file, kMaxTuneFileBytes);
        if (!bytes || !IsPlayableMidi(*bytes) || bytes->size() > INT_MAX)
            return;
        m_tuneBytes = std::move(*bytes);
        SDL_RWops* source =
            SDL_RWFromConstMem(m_tuneBytes.data(), static_cast<int>(m_tuneBytes.size()));
        if (source == nullptr) {
            m_tuneBytes.clear();
            return;
        }
        m_music.reset(Mix_LoadMUSType_RW(source, MUS_MID, 1));
        if (!m_music) {
            m_tuneBytes.clear();
            return;
        }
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

void SdlMidiPlayer::setVolume(int percent)
{
    if (m_audio.available())
        Mix_VolumeMusic(std::clamp(percent, 0, 100) * MIX_MAX_VOLUME / 100);
}
