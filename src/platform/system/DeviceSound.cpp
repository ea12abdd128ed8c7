#include "platform/system/DeviceSound.h"

#include <SDL.h>

#include <algorithm>
#include <memory>

std::vector<std::uint8_t> monoToDevice(const std::vector<short>& samples, int rate,
                                       const DeviceFormat& device)
{
    std::vector<std::uint8_t> sound;
    const int frameBytes = device.channels * (SDL_AUDIO_BITSIZE(device.format) / 8);
    if (samples.empty() || rate <= 0 || device.frequency <= 0 || frameBytes <= 0)
        return sound;
    const std::unique_ptr<SDL_AudioStream, void (*)(SDL_AudioStream*)> stream(
        SDL_NewAudioStream(AUDIO_S16SYS, 1, rate, device.format,
                           static_cast<Uint8>(device.channels), device.frequency),
        SDL_FreeAudioStream);
    if (!stream)
        return sound;
    const auto frames =
        static_cast<std::size_t>(static_cast<long long>(samples.size()) * device.frequency / rate);
    constexpr std::size_t kBlock = 4096; // samples
    // Room for the phrase and the silence after it.
    sound.reserve((frames + (kBlock + 64) * static_cast<std::size_t>(device.frequency) /
                                static_cast<std::size_t>(rate)) *
                  static_cast<std::size_t>(frameBytes));
    const auto take = [&] {
        int ready = 0;
        while ((ready = SDL_AudioStreamAvailable(stream.get())) > 0) {
            const std::size_t at = sound.size();
            sound.resize(at + static_cast<std::size_t>(ready));
            const int got = SDL_AudioStreamGet(stream.get(), sound.data() + at, ready);
            if (got <= 0)
                return false;
            sound.resize(at + static_cast<std::size_t>(got));
        }
        return true;
    };
    for (std::size_t at = 0; at < samples.size(); at += kBlock) {
        const std::size_t count = std::min(kBlock, samples.size() - at);
        if (SDL_AudioStreamPut(stream.get(), samples.data() + at,
                               static_cast<int>(count * sizeof(short))) != 0 ||
            !take())
            return {};
    }
    // The stream holds back the resampler's last few hundred frames until more comes, and its
    // flush does not push them out when the format changes too: silence does.
    const std::vector<short> silence(kBlock, 0);
    if (SDL_AudioStreamPut(stream.get(), silence.data(),
                           static_cast<int>(silence.size() * sizeof(short))) != 0 ||
        SDL_AudioStreamFlush(stream.get()) != 0 || !take())
        return {};
    // As long as the phrase, as the mixer's own conversion makes it.
    sound.resize(std::min(sound.size(), frames * static_cast<std::size_t>(frameBytes)));
    return sound;
}
