#include "platform/system/SdlSoundOutput.h"

#include "platform/Durations.h"
#include "platform/WaveImage.h"
#include "platform/system/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <memory>
#include <thread>

namespace {

// Headroom over the clip's own length before we stop waiting for the mixer.
constexpr std::chrono::milliseconds kPlaySlack{1000};
constexpr std::chrono::milliseconds kPollInterval{5};

struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};
using ChunkHandle = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

bool looksLikeWave(const SoundClip& clip)
{
    // SDL_mixer would also take Ogg, MP3 and others from memory; a clip is a wave image.
    return clip.size() >= 12 && clip.compare(0, 4, "RIFF") == 0 && clip.compare(8, 4, "WAVE") == 0;
}

// How long the converted chunk lasts at the device's format.
std::chrono::milliseconds chunkLength(const Mix_Chunk& chunk)
{
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || frequency <= 0 || channels <= 0)
        return std::chrono::milliseconds{0};
    const long long bytesPerSecond =
        static_cast<long long>(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
    if (bytesPerSecond <= 0)
        return std::chrono::milliseconds{0};
    return std::chrono::milliseconds{static_cast<long long>(chunk.alen) * 1000 / bytesPerSecond};
}

} // namespace

void SdlSoundOutput::playClip(const SoundClip& clip)
{
    if (!m_audio.available() || !looksLikeWave(clip) || clip.size() > INT_MAX)
        return;

    // The reader is bounded by the clip: a header that declares more data than there is
    // plays what exists, and bytes after the data chunk are ignored.
    const std::string wave = waveWithSizesWithinClip(clip);
    SDL_RWops* reader = SDL_RWFromConstMem(wave.data(), static_cast<int>(wave.size()));
    if (reader == nullptr)
        return;
    const ChunkHandle chunk(Mix_LoadWAV_RW(reader, 1));
    if (!chunk || chunk->alen == 0)
        return;

    // A header without sound data loads but does not play: -1, nothing to wait for.
    const int channel = Mix_PlayChannel(-1, chunk.get(), 0);
    if (channel < 0)
        return;

    // A long clip is cut off: the screen cannot move on, or be closed, while it plays.
    const auto wait = std::min<std::chrono::milliseconds>(
        chunkLength(*chunk) + kPlaySlack, std::chrono::milliseconds(durations::kLongestSound));
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (Mix_Playing(channel) != 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(kPollInterval);
    Mix_HaltChannel(channel);
}
