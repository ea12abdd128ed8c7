#include "media/SoundFile.h"

#include "platform/FileRead.h"

SoundClip loadSoundFile(const std::filesystem::path& soundFolder, const std::string& name)
{
    const auto read = readWholeFile(soundFolder / name, kMaxSoundFileBytes);
    if (!read)
        return {};
    const SoundClip& clip = *read;

    const auto first = clip.find_first_not_of(' ');
    if (first == SoundClip::npos)
        return {};
    const auto last = clip.find_last_not_of(' ');
    return clip.substr(first, last - first + 1);
}
