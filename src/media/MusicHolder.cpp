#include "media/MusicHolder.h"

#include "platform/MidiPlayer.h"
#include "platform/ProgramFolders.h"

#include <array>

MusicHolder::MusicHolder(MidiPlayer& player, std::filesystem::path programFolder)
    : m_player(player), m_programFolder(std::move(programFolder))
{
}

std::string MusicHolder::tuneFile(int tuneNumber)
{
    static const std::array<const char*, 8> files = {
        "wilucome.mid", "ballet.mid",      "highreel.mid", "furelise2.mid",
        "duits.mid",    "singingrain.mid", "pipeswed.mid", "cooleys.mid"};
    if (tuneNumber < 1 || tuneNumber > 8)
        return {};
    return files[static_cast<std::size_t>(tuneNumber - 1)];
}

std::string MusicHolder::tunePath(const std::string& file) const
{
    return (program_folders::sounds(m_programFolder) / file).string();
}

void MusicHolder::load()
{
    startDefaultTune();
    toggleMusic();
    toggleMusic();
}

void MusicHolder::unload()
{
    if (m_player.state() == MidiPlayer::State::Playing)
        m_player.stop();
}

bool MusicHolder::playing() const
{
    return m_player.state() == MidiPlayer::State::Playing;
}

void MusicHolder::startDefaultTune()
{
    m_player.setFile(tunePath("cooleys.mid"));
    m_player.play();
}

void MusicHolder::toggleMusic()
{
    if (m_player.state() == MidiPlayer::State::Playing) {
        m_player.stop();
        return;
    }
    if (m_player.state() == MidiPlayer::State::Stopped)
        m_player.play();
}

void MusicHolder::playChosenTune()
{
    m_player.stop();
    const std::string file = tuneFile(m_chosenTune);
    if (!file.empty())
        m_player.setFile(tunePath(file));
    m_player.play();
}
