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

std::string monoWaveImage(const std::vector<short>& samples, int rate)
{
    std::string wave = monoWaveHeader(static_cast<std::uint32_t>(samples.size() * 2), rate);
    wave.reserve(wave.size() + samples.size() * 2);
    for (short sample : samples)
        appendLittleEndian(wave, static_cast<std::uint16_t>(sample), 2);
    return wave;
}
