#include "platform/system/DeviceSound.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace {
constexpr std::size_t kBlock = 4096; // samples put into the converter at a time
} // namespace

DeviceSound::DeviceSound(std::vector<short> samples, int rate, const DeviceFormat& device)
    : m_samples(std::move(samples))
{
    const int frameBytes = device.frameBytes();
    if (m_samples.empty() || rate <= 0 || device.frequency <= 0 || frameBytes <= 0)
        return;
    m_stream = SDL_NewAudioStream(AUDIO_S16SYS, 1, rate, device.format,
                                  static_cast<Uint8>(device.channels), device.frequency);
    if (m_stream == nullptr)
        return;
    // As long as the phrase, as the mixer's own conversion makes it.
    const auto frames = static_cast<std::size_t>(static_cast<long long>(m_samples.size()) *
                                                 device.frequency / rate);
    m_left = frames * static_cast<std::size_t>(frameBytes);
    m_silence = device.silence();
}

DeviceSound::~DeviceSound()
{
    if (m_stream != nullptr)
        SDL_FreeAudioStream(m_stream);
}

bool DeviceSound::feed()
{
    if (m_next < m_samples.size()) {
        const std::size_t count = std::min(kBlock, m_samples.size() - m_next);
        const bool put = SDL_AudioStreamPut(m_stream, m_samples.data() + m_next,
                                            static_cast<int>(count * sizeof(short))) == 0;
        m_next += count;
        return put;
    }
    if (m_flushed)
        return false;
    m_flushed = true;
    // The stream holds back the resampler's last few hundred frames until more comes, and its
    // flush does not push them out when the format changes too: silence does.
    const std::vector<short> silence(kBlock, 0);
    return SDL_AudioStreamPut(m_stream, silence.data(),
                              static_cast<int>(silence.size() * sizeof(short))) == 0 &&
           SDL_AudioStreamFlush(m_stream) == 0;
}

std::size_t DeviceSound::read(std::uint8_t* out, std::size_t length)
{
    std::size_t given = 0;
    const std::size_t wanted = std::min(length, m_left);
    while (m_stream != nullptr && given < wanted) {
        const int ready = SDL_AudioStreamAvailable(m_stream);
        if (ready <= 0) {
            if (!feed())
                break;
            continue;
        }
        const int got = SDL_AudioStreamGet(
            m_stream, out + given, static_cast<int>(std::min<std::size_t>(wanted - given, ready)));
        if (got <= 0)
            break;
        given += static_cast<std::size_t>(got);
    }
    // A converter that gives out early ends the phrase there.
    m_left = given < wanted ? 0 : m_left - given;
    std::memset(out + given, m_silence, length - given);
    return given;
}
