#include "platform/system/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <dlfcn.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

namespace {

// Debian's General MIDI soundfont, whichever package provides it; TimGM6mb answers to both.
constexpr std::array<const char*, 2> kSystemSoundFonts = {"/usr/share/sounds/sf3/default-GM.sf3",
                                                          "/usr/share/sounds/sf2/default-GM.sf2"};
constexpr int kChannels = 2;
// Samples per device buffer: about 46 ms at 44.1 kHz, short enough for a sound effect.
constexpr int kBufferSamples = 2048;

void chooseSoundFont()
{
    // The user's choice is handed over as our own: Debian's SDL_mixer sets its default-GM font
    // when the device opens unless a program has set one, and that hides SDL_SOUNDFONTS.
    const char* chosen = std::getenv("SDL_SOUNDFONTS");
    if (chosen != nullptr && *chosen != '\0') {
        Mix_SetSoundFonts(chosen);
        return;
    }
    for (const char* font : kSystemSoundFonts) {
        std::error_code error;
        if (std::filesystem::exists(font, error)) {
            Mix_SetSoundFonts(font);
            return;
        }
    }
}

extern "C" void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// Without a sound card ALSA writes its complaints straight to the terminal, a handful of lines
// for every device SDL tries; the program is silent then by design. SDL loads ALSA itself, so
// its handler is set through the same library, which then stays loaded.
void silenceAlsa()
{
    using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (alsa == nullptr)
        return;
    if (auto* setHandler =
            reinterpret_cast<int (*)(ErrorHandler)>(dlsym(alsa, "snd_lib_error_set_handler")))
        setHandler(ignoreAlsaError);
}

} // namespace

AudioSystem::AudioSystem()
{
    // Without this SDL takes over SIGINT and SIGTERM and the program no longer ends on them.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    silenceAlsa();
    if (SDL_Init(SDL_INIT_AUDIO) != 0)
        return;
    m_sdlStarted = true;

    // The soundfont must be known before the device opens.
    chooseSoundFont();
    Mix_Init(MIX_INIT_MID);
    m_mixerStarted = true;

    m_available =
        Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, kChannels, kBufferSamples) == 0;
}

AudioSystem::~AudioSystem()
{
    close();
}

AudioSystem::AudioSystem(AudioSystem&& other) noexcept
    : m_sdlStarted(std::exchange(other.m_sdlStarted, false)),
      m_mixerStarted(std::exchange(other.m_mixerStarted, false)),
      m_available(std::exchange(other.m_available, false))
{
}

AudioSystem& AudioSystem::operator=(AudioSystem&& other) noexcept
{
    if (this != &other) {
        close();
        m_sdlStarted = std::exchange(other.m_sdlStarted, false);
        m_mixerStarted = std::exchange(other.m_mixerStarted, false);
        m_available = std::exchange(other.m_available, false);
    }
    return *this;
}

void AudioSystem::close()
{
    if (m_available) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        // The tune player's music, made outside SDL_mixer, is let go of as well.
        Mix_HookMusic(nullptr, nullptr);
        Mix_CloseAudio();
        m_available = false;
    }
    if (m_mixerStarted) {
        Mix_Quit();
        m_mixerStarted = false;
    }
    if (m_sdlStarted) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SDL_Quit();
        m_sdlStarted = false;
    }
}
