#include "platform/WaveImage.h"

namespace {
void appendLittleEndian(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}
} // namespace

std::string monoWaveHeader(std::uint32_t dataBytes, int rate)
{
    std::string wave = "RIFF";
    appendLittleEndian(wave, 36 + dataBytes, 4);
    wave += "WAVEfmt ";
    appendLittleEndian(wave, 16, 4);
    appendLittleEndian(wave, 1, 2); // PCM
    appendLittleEndian(wave, 1, 2); // mono
    appendLittleEndian(wave, static_cast<std::uint32_t>(rate), 4);
    appendLittleEndian(wave, static_cast<std::uint32_t>(rate) * 2, 4);
    appendLittleEndian(wave, 2, 2);
    appendLittleEndian(wave, 16, 2);
    wave += "data";
    appendLittleEndian(wave, dataBytes, 4);
    return wave;
}

namespace {
std::uint32_t readLittleEndian(const std::string& bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<std::uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

void writeLittleEndian(std::string& bytes, std::size_t at, std::uint32_t value)
{
    for (std::size_t i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}
} // namespace

std::string waveWithSizesWithinClip(std::string clip)
{
    if (clip.size() < 12)
        return clip;
    if (readLittleEndian(clip, 4) > clip.size() - 8)
        writeLittleEndian(clip, 4, static_cast<std::uint32_t>(clip.size() - 8));
    std::size_t at = 12;
    while (at + 8 <= clip.size()) {
        const std::size_t room = clip.size() - at - 8;
        std::uint32_t size = readLittleEndian(clip, at + 4);
        if (size > room) {
            size = static_cast<std::uint32_t>(room);
            writeLittleEndian(clip, at + 4, size);
        }
        at += 8 + std::size_t(size) + (size & 1u); // chunks are padded to an even length
    }
    return clip;
}
