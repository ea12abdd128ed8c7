#include "media/SoundFile.h"

#include <array>
#include <fstream>

SoundClip LoadSoundFile(const std::filesystem::path& soundFolder, const std::string& name)
{
    std::ifstream in(soundFolder / name, std::ios::binary);
    if (!in)
        return {};

    // Read in blocks rather than trusting the size on disk: it may change while we read.
    SoundClip clip;
    std::array<char, 64 * 1024> block{};
    while (in) {
        in.read(block.data(), static_cast<std::streamsize>(block.size()));
        const auto got = static_cast<std::size_t>(in.gcount());
        if (clip.size() + got > kMaxSoundFileBytes)
            return {};
        clip.append(block.data(), got);
    }
    if (in.bad() || !in.eof())
        return {};

    const auto first = clip.find_first_not_of(' ');
    if (first == SoundClip::npos)
        return {};
    const auto last = clip.find_last_not_of(' ');
    return clip.substr(first, last - first + 1);
}
