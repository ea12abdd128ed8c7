#include "platform/system/SdlMidiPlayer.h"

#include "platform/FileRead.h"
#include "platform/PlayableMidi.h"
#include "platform/system/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace {
struct MusicDeleter {
    void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
};
using MusicHandle = std::unique_ptr<Mix_Music, MusicDeleter>;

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

    // The music thread's own: the tune as it was checked, and the music made from it.
    std::string tuneBytes;
    MusicHandle music;

    void post(std::function<void(Worker&)> job)
    {
        {
            const std::lock_guard lock(mutex);
            jobs.push_back(std::move(job));
            ++posted;
        }
        wake.notify_one();
    }

    void unload()
    {
        if (music)
            Mix_HaltMusic();
        music.reset(); // the music reads the bytes, so it goes first
        tuneBytes.clear();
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
        m_worker->post([bytes = std::move(*bytes)](Worker& w) mutable {
            w.tuneBytes = std::move(bytes);
            SDL_RWops* source =
                SDL_RWFromConstMem(w.tuneBytes.data(), static_cast<int>(w.tuneBytes.size()));
            if (source != nullptr)
                w.music.reset(Mix_LoadMUSType_RW(source, MUS_MID, 1));
            if (!w.music)
                w.tuneBytes.clear();
        });
        m_loadedFile = m_file;
    }
    m_worker->state = State::Playing;
    m_worker->post([request](Worker& w) {
        // Loop for ever: the music plays on until it is switched off.
        if ((!w.music || Mix_PlayMusic(w.music.get(), -1) != 0) && w.request == request)
            w.state = State::Stopped;
    });
}

void SdlMidiPlayer::stop()
{
    if (!m_audio.available())
        return;
    ++m_worker->request;
    m_worker->state = State::Stopped;
    m_worker->post([](Worker&) { Mix_HaltMusic(); });
}

void SdlMidiPlayer::setVolume(int percent)
{
    if (!m_audio.available())
        return;
    const int volume = std::clamp(percent, 0, 100) * MIX_MAX_VOLUME / 100;
    m_worker->post([volume](Worker&) { Mix_VolumeMusic(volume); });
}
