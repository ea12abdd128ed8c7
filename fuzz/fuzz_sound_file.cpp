// A sound file on any bytes: read from disk by loadSoundFile, then loaded and played by the clip
// player through SDL_mixer. The disk audio driver writes into /dev/null as fast as it can, so
// a clip that plays costs milliseconds, not its own length.
#include "media/SoundFile.h"
#include "platform/system/AudioSystem.h"
#include "platform/system/SdlSoundOutput.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

std::filesystem::path g_folder;
std::unique_ptr<AudioSystem> g_audio;
std::unique_ptr<SdlSoundOutput> g_sound;

void cleanUp()
{
    g_sound.reset();
    g_audio.reset();
    std::error_code ignored;
    std::filesystem::remove_all(g_folder, ignored);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);
    std::string pattern =
        (std::filesystem::temp_directory_path() / "zommel-fuzz-sound-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        std::abort();
    g_folder = pattern;
    g_audio = std::make_unique<AudioSystem>();
    if (!g_audio->available())
        std::abort();
    g_sound = std::make_unique<SdlSoundOutput>(*g_audio);
    std::atexit(cleanUp);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    {
        std::ofstream out(g_folder / "goed.wav", std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    const SoundClip clip = loadSoundFile(g_folder, "goed.wav");

    // The clip is the file with its spaces at both ends removed, nothing else.
    const auto first = bytes.find_first_not_of(' ');
    const std::string expected = first == std::string::npos
                                     ? std::string()
                                     : bytes.substr(first, bytes.find_last_not_of(' ') - first + 1);
    if (clip != expected)
        std::abort();

    // However the header lies, the wait is bounded by the clip: a few seconds at most here.
    const auto start = std::chrono::steady_clock::now();
    g_sound->playClip(clip);
    if (std::chrono::steady_clock::now() - start > std::chrono::seconds(5))
        std::abort();
    return 0;
}
