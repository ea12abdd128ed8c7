#include "platform/system/SdlMidiPlayer.h"

#include "platform/FileRead.h"
#include "platform/PlayableMidi.h"
#include "platform/system/AudioSystem.h"
#include "platform/system/DeviceSound.h"
#include "platform/system/FreeMemory.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fluidsynth.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// A tune made into sound by FluidSynth, as SDL_mixer's own MIDI player makes it (the same
// synthesiser, soundfont, rate and loudness), with one difference: the synthesiser loads the
// samples of the instruments the tune plays, not the whole soundfont's (megabytes less).
class FluidTune {
public:
    // Nothing (empty()) when the device, the soundfont or the tune cannot be used.
    FluidTune(const std::string& tune, int volume)
    {
        DeviceFormat device;
        if (Mix_QuerySpec(&device.frequency, &device.format, &device.channels) == 0)
            return;
        m_settings = new_fluid_settings();
        if (m_settings == nullptr)
            return;
        fluid_settings_setnum(m_settings, "synth.sample-rate", device.frequency);
        fluid_settings_setint(m_settings, "synth.dynamic-sample-loading", 1);
        m_synth = new_fluid_synth(m_settings);
        if (m_synth == nullptr || Mix_EachSoundFont(&FluidTune::loadSoundFont, m_synth) == 0 ||
            fluid_synth_sfcount(m_synth) == 0)
            return;
        setVolume(volume);
        m_player = new_fluid_player(m_synth);
        // The player keeps a copy of the tune.
        if (m_player == nullptr ||
            fluid_player_add_mem(m_player, tune.data(), tune.size()) != FLUID_OK)
            return;
        m_stream = SDL_NewAudioStream(AUDIO_S16SYS, 2, device.frequency, device.format,
                                      static_cast<Uint8>(device.channels), device.frequency);
        m_silence = device.silence();
    }

    ~FluidTune()
    {
        if (Mix_GetMusicHookData() == this)
            Mix_HookMusic(nullptr, nullptr);
        if (m_player != nullptr)
            delete_fluid_player(m_player);
        if (m_synth != nullptr)
            delete_fluid_synth(m_synth);
        if (m_settings != nullptr)
            delete_fluid_settings(m_settings);
        if (m_stream != nullptr)
            SDL_FreeAudioStream(m_stream);
    }

    FluidTune(const FluidTune&) = delete;
    FluidTune& operator=(const FluidTune&) = delete;

    bool empty() const { return m_stream == nullptr; }

    // Plays, looping for ever; the mixer then takes the music from here.
    bool play()
    {
        halt();
        // As SDL_mixer's: a tune stopped and played again goes on where it was.
        if (fluid_player_set_loop(m_player, -1) != FLUID_OK ||
            fluid_player_play(m_player) != FLUID_OK)
            return false;
        Mix_HookMusic(&FluidTune::fill, this);
        return true;
    }

    // The mixer lets go of the music (under its lock) before the player stops.
    void halt()
    {
        if (Mix_GetMusicHookData() == this)
            Mix_HookMusic(nullptr, nullptr);
        fluid_player_stop(m_player);
    }

    // As SDL_mixer's: its full volume is the synthesiser's gain of 1.2.
    void setVolume(int volume)
    {
        fluid_synth_set_gain(m_synth, static_cast<float>(volume * 1.2 / MIX_MAX_VOLUME));
    }

private:
    static int SDLCALL loadSoundFont(const char* path, void* synth)
    {
        fluid_synth_sfload(static_cast<fluid_synth_t*>(synth), path, 1);
        return 1;
    }

    // On the audio thread, under the mixer's lock: the device's next bytes of music.
    static void SDLCALL fill(void* data, Uint8* out, int length)
    {
        auto* tune = static_cast<FluidTune*>(data);
        int given = 0;
        while (given < length) {
            const int got = SDL_AudioStreamGet(tune->m_stream, out + given, length - given);
            if (got < 0)
                break;
            if (got > 0) {
                given += got;
                continue;
            }
            if (fluid_synth_write_s16(tune->m_synth, kBlockFrames, tune->m_block.data(), 0, 2,
                                      tune->m_block.data(), 1, 2) != FLUID_OK ||
                SDL_AudioStreamPut(tune->m_stream, tune->m_block.data(),
                                   static_cast<int>(tune->m_block.size() * sizeof(Sint16))) != 0)
                break;
        }
        std::memset(out + given, tune->m_silence, static_cast<std::size_t>(length - given));
    }

    static constexpr int kBlockFrames = 2048; // as SDL_mixer renders it: a device buffer
    fluid_settings_t* m_settings = nullptr;
    fluid_synth_t* m_synth = nullptr;
    fluid_player_t* m_player = nullptr;
    SDL_AudioStream* m_stream = nullptr;
    std::vector<Sint16> m_block = std::vector<Sint16>(kBlockFrames * 2);
    Uint8 m_silence = 0;
};

// How long the player waits at its end for the music thread to let go of the tune.
constexpr std::chrono::seconds kFinishWait{2};
} // namespace

struct SdlMidiPlayer::Worker {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void(Worker&)>> jobs;
    bool quit = false;
    bool finished = false;
    unsigned long long posted = 0; // jobs, under the mutex
    unsigned long long carried = 0;
    std::condition_variable done;

    std::atomic<MidiPlayer::State> state{MidiPlayer::State::Stopped};
    // Raised by every play() and stop(): a late failure of an older request changes nothing.
    std::atomic<unsigned> request{0};

    // The music thread's own: the music made from the tune, and its loudness.
    std::unique_ptr<FluidTune> music;
    int volume = MIX_MAX_VOLUME;

    void post(std::function<void(Worker&)> job)
    {
        {
            const std::lock_guard lock(mutex);
            jobs.push_back(std::move(job));
            ++posted;
        }
        wake.notify_one();
    }

    void halt()
    {
        if (music)
            music->halt();
    }

    void unload()
    {
        halt();
        music.reset();
    }

    void run()
    {
        for (;;) {
            std::function<void(Worker&)> job;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [this] { return quit || !jobs.empty(); });
                if (jobs.empty())
                    break;
                job = std::move(jobs.front());
                jobs.pop_front();
            }
            job(*this);
            const std::lock_guard lock(mutex);
            ++carried;
            done.notify_all();
        }
        unload();
        const std::lock_guard lock(mutex);
        finished = true;
        done.notify_all();
    }
};

SdlMidiPlayer::SdlMidiPlayer(AudioSystem& audio)
    : m_audio(audio), m_worker(std::make_shared<Worker>())
{
    if (!m_audio.available())
        return;
    // SDL keeps per-thread data (its error text) that only its own threads free at their end.
    std::thread([worker = m_worker] {
        worker->run();
        SDL_TLSCleanup();
    }).detach();
}

SdlMidiPlayer::~SdlMidiPlayer()
{
    if (!m_audio.available())
        return;
    std::unique_lock lock(m_worker->mutex);
    m_worker->quit = true;
    m_worker->wake.notify_one();
    // The thread keeps its share of the worker should the audio lock never come.
    m_worker->done.wait_for(lock, kFinishWait, [this] { return m_worker->finished; });
}

bool SdlMidiPlayer::settle(std::chrono::milliseconds limit)
{
    if (!m_audio.available())
        return true;
    std::unique_lock lock(m_worker->mutex);
    const auto target = m_worker->posted;
    return m_worker->done.wait_for(
        lock, limit, [&] { return m_worker->carried >= target || m_worker->finished; });
}

void SdlMidiPlayer::setFile(const std::string& path)
{
    m_file = path;
}

MidiPlayer::State SdlMidiPlayer::state()
{
    if (!m_audio.available())
        return State::Stopped;
    return m_worker->state.load();
}

void SdlMidiPlayer::play()
{
    if (!m_audio.available())
        return;
    const unsigned request = ++m_worker->request;
    if (m_loadedFile.empty() || m_loadedFile != m_file) {
        // Free the old tune first: the synthesiser of each loaded tune holds a whole soundfont.
        m_loadedFile.clear();
        m_worker->state = State::Stopped;
        m_worker->post([](Worker& w) { w.unload(); });
        if (m_file.empty())
            return;
        // Read and checked here, so a tune the synthesiser cannot play is never handed over.
        auto bytes = readWholeFile(m_file, kMaxTuneFileBytes);
        if (!bytes || !isPlayableMidi(*bytes) || bytes->size() > INT_MAX)
            return;
        m_worker->post([bytes = std::move(*bytes)](Worker& w) {
            w.music = std::make_unique<FluidTune>(bytes, w.volume);
            if (w.music->empty())
                w.music.reset();
            // Loading a soundfont frees megabytes on the way in this thread's own part of the
            // heap, which no other thread would use again.
            releaseFreeMemory();
        });
        m_loadedFile = m_file;
    }
    m_worker->state = State::Playing;
    m_worker->post([request](Worker& w) {
        // Loop for ever: the music plays on until it is switched off.
        if ((!w.music || !w.music->play()) && w.request == request)
            w.state = State::Stopped;
    });
}

void SdlMidiPlayer::stop()
{
    if (!m_audio.available())
        return;
    ++m_worker->request;
    m_worker->state = State::Stopped;
    m_worker->post([](Worker& w) { w.halt(); });
}

void SdlMidiPlayer::setVolume(int percent)
{
    if (!m_audio.available())
        return;
    const int volume = std::clamp(percent, 0, 100) * MIX_MAX_VOLUME / 100;
    m_worker->post([volume](Worker& w) {
        w.volume = volume;
        if (w.music)
            w.music->setVolume(volume);
    });
}
