#include "platform/system/VoiceSpeaker.h"

#include "platform/system/AudioSystem.h"
#include "platform/system/DeviceSound.h"

#include <SDL.h>

#include <QCoreApplication>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <mutex>
#include <optional>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>

extern char** environ;

namespace {

// Mix_ChannelFinished takes a plain function and calls it on the audio thread (or inside
// Mix_HaltChannel): it only posts to the speaker, which lives on the Qt thread.
std::atomic<VoiceSpeaker*> g_speaker{nullptr};

// A phrase longer than this is not one of ours; it would only cost time.
constexpr std::size_t kMaxPhraseBytes = 1000;
// The longest phrase at the slowest voice lasts well under a minute of 16-bit samples.
constexpr std::size_t kMaxVoiceBytes = 8 * 1024 * 1024;

void onChannelFinished(int channel)
{
    if (channel != VoiceSpeaker::kChannel)
        return;
    if (VoiceSpeaker* speaker = g_speaker.load())
        QMetaObject::invokeMethod(speaker, "channelEnded", Qt::QueuedConnection);
}

std::string helperPath(const std::string& chosen)
{
    if (!chosen.empty())
        return chosen;
    return (QCoreApplication::applicationDirPath() + "/zommel-voice").toStdString();
}

std::uint32_t littleEndian(const unsigned char* bytes)
{
    return std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 |
           std::uint32_t(bytes[3]) << 24;
}

// What the voice program writes: its header (the sample rate and the number of samples, each
// 4 bytes, little-endian), then exactly that many samples. Knowing the number first, the
// samples are read straight into a phrase of their size: no growing buffer and no copy.
class VoiceOutput {
public:
    // Where the next bytes go; none once all that was announced has come.
    std::pair<char*, std::size_t> room()
    {
        if (m_headerRead < sizeof m_header)
            return {reinterpret_cast<char*>(m_header) + m_headerRead,
                    sizeof m_header - m_headerRead};
        const std::size_t bytes = m_samples.size() * sizeof(short);
        return {reinterpret_cast<char*>(m_samples.data()) + m_samplesRead, bytes - m_samplesRead};
    }

    // Takes `count` bytes written at room(); false when the header makes no sense.
    bool took(std::size_t count)
    {
        if (m_headerRead < sizeof m_header) {
            m_headerRead += count;
            if (m_headerRead < sizeof m_header)
                return true;
            m_rate = littleEndian(m_header);
            const std::uint32_t samples = littleEndian(m_header + 4);
            if (m_rate == 0 || m_rate > 192000 || samples == 0 ||
                samples > kMaxVoiceBytes / sizeof(short))
                return false;
            m_samples.resize(samples);
            return true;
        }
        m_samplesRead += count;
        return true;
    }

    bool complete() const
    {
        return m_headerRead == sizeof m_header && m_samplesRead == m_samples.size() * sizeof(short);
    }
    int rate() const { return static_cast<int>(m_rate); }
    std::vector<short> takeSamples() { return std::move(m_samples); }

private:
    unsigned char m_header[8] = {};
    std::size_t m_headerRead = 0;
    std::uint32_t m_rate = 0;
    std::vector<short> m_samples;
    std::size_t m_samplesRead = 0;
};

enum class VoiceOutcome {
    Spoken,
    Failed,      // the voice program could not start, failed, crashed or wrote nonsense
    Late,        // it took longer than its time
    Interrupted, // a newer phrase or a stop came first
};

// Runs the voice program and reads what it writes into `output`, for at most `limit`, giving up
// at once when `interrupted` says so.
VoiceOutcome runVoice(const std::vector<std::string>& arguments, VoiceOutput& output,
                      std::chrono::milliseconds limit, const std::function<bool()>& interrupted)
{
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0)
        return VoiceOutcome::Failed;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        return VoiceOutcome::Failed;
    }

    bool whole = false;
    VoiceOutcome cut = VoiceOutcome::Failed; // why it is stopped, when it is
    const auto deadline = std::chrono::steady_clock::now() + limit;
    char beyond[1]; // once all has come, only the end may follow
    for (;;) {
        if (interrupted()) {
            cut = VoiceOutcome::Interrupted;
            break;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            cut = VoiceOutcome::Late; // it is stopped below
            break;
        }
        pollfd ready{out[0], POLLIN, 0};
        // In slices, so that a newer phrase need not wait for this one.
        const int polled =
            ::poll(&ready, 1, static_cast<int>(std::min<long long>(left.count(), 20)));
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled < 0)
            break;
        if (polled == 0)
            continue;
        auto [at, size] = output.room();
        if (size == 0) {
            at = beyond;
            size = sizeof beyond;
        }
        const ssize_t n = ::read(out[0], at, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            whole = n == 0 && output.complete();
            break;
        }
        if (at == beyond || !output.took(static_cast<std::size_t>(n)))
            break;
    }
    ::close(out[0]);

    // Its output ended: it ends at once. Otherwise, or if it does not, it is stopped.
    int status = 0;
    pid_t ended = 0;
    while (whole && std::chrono::steady_clock::now() < deadline &&
           (ended = ::waitpid(pid, &status, WNOHANG)) == 0)
        ::usleep(1000);
    if (ended != pid) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        return whole ? VoiceOutcome::Late : cut;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? VoiceOutcome::Spoken
                                                         : VoiceOutcome::Failed;
}

bool speakable(const std::string& phrase)
{
    return !phrase.empty() && phrase.size() <= kMaxPhraseBytes &&
           phrase.find('\0') == std::string::npos;
}

} // namespace

struct VoiceSpeaker::Synthesis {
    VoiceOutcome outcome = VoiceOutcome::Failed;
    std::vector<short> samples;
    int rate = 0;
};

// Runs the voice program for one phrase at a time on a thread of its own. Only the newest phrase
// counts: one asked for while another is with the voice program stops that one.
class VoiceSpeaker::Worker {
public:
    Worker(VoiceSpeaker& speaker, Voice voice)
        : m_speaker(speaker), m_voice(std::move(voice)), m_thread([this] { run(); })
    {
    }
    ~Worker()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_one();
        m_thread.join();
    }
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    void ask(unsigned number, std::string phrase)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_next.emplace(number, std::move(phrase));
            m_latest = number;
        }
        m_wake.notify_one();
    }

    // The phrases asked until now are no longer wanted.
    void forget(unsigned latest)
    {
        const std::lock_guard lock(m_mutex);
        m_next.reset();
        m_latest = latest;
    }

private:
    void run()
    {
        for (;;) {
            std::pair<unsigned, std::string> job;
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [this] { return m_stop || m_next; });
                if (m_stop)
                    return;
                job = std::move(*m_next);
                m_next.reset();
            }
            const unsigned number = job.first;
            Synthesis synthesis = synthesiseWith(m_voice, job.second, [this, number] {
                return m_stop.load() || m_latest.load() != number;
            });
            if (synthesis.outcome == VoiceOutcome::Interrupted)
                continue;
            // Dropped with the speaker if it is gone by the time the Qt thread gets to it.
            VoiceSpeaker* speaker = &m_speaker;
            QMetaObject::invokeMethod(
                speaker,
                [speaker, number, synthesis = std::move(synthesis)]() mutable {
                    speaker->synthesised(number, std::move(synthesis));
                },
                Qt::QueuedConnection);
        }
    }

    VoiceSpeaker& m_speaker;
    const Voice m_voice;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::optional<std::pair<unsigned, std::string>> m_next;
    std::atomic<unsigned> m_latest{0};
    std::atomic<bool> m_stop{false};
    std::thread m_thread; // last: it starts once the rest is made
};

VoiceSpeaker::Synthesis VoiceSpeaker::synthesiseWith(const Voice& voice, const std::string& phrase,
                                                     const std::function<bool()>& interrupted)
{
    VoiceSpeaker::Synthesis synthesis;
    if (!speakable(phrase))
        return synthesis;
    VoiceOutput output;
    synthesis.outcome =
        runVoice({helperPath(voice.helper), voice.name, std::to_string(voice.wordsPerMinute),
                  std::to_string(voice.pitch), voice.dataPath, phrase},
                 output, voice.timeLimit, interrupted);
    if (synthesis.outcome == VoiceOutcome::Spoken) {
        synthesis.rate = output.rate();
        synthesis.samples = output.takeSamples();
    }
    return synthesis;
}

VoiceSpeaker::VoiceSpeaker(AudioSystem& audio, Voice voice)
    : m_audio(audio), m_voice(std::move(voice))
{
    if (!m_audio.available())
        return;
    // The effects take any free channel; this one is never among them.
    Mix_ReserveChannels(kChannel + 1);
    g_speaker.store(this);
    Mix_ChannelFinished(onChannelFinished);
}

VoiceSpeaker::~VoiceSpeaker()
{
    // The voice program at work is stopped, and nothing more is posted.
    m_worker.reset();
    if (m_audio.available()) {
        // Taken under the audio lock: no callback is running once this returns.
        Mix_ChannelFinished(nullptr);
        g_speaker.store(nullptr);
        Mix_HaltChannel(kChannel);
    }
    m_phrase.reset();
    m_loop.reset();
}

std::vector<short> VoiceSpeaker::synthesise(const std::string& phrase)
{
    Synthesis synthesis = synthesiseWith(m_voice, phrase, [] { return false; });
    if (synthesis.outcome != VoiceOutcome::Spoken)
        return {};
    m_sampleRate = synthesis.rate;
    return std::move(synthesis.samples);
}

bool VoiceSpeaker::say(const std::string& phrase)
{
    const bool wasComing = cutOff();
    const bool resting = std::chrono::steady_clock::now() < m_restUntil;
    if (!m_audio.available() || !speakable(phrase) || resting) {
        if (wasComing)
            tellSilence();
        return false;
    }
    if (!m_worker)
        m_worker = std::make_unique<Worker>(*this, m_voice);
    m_awaiting = true;
    m_worker->ask(++m_asked, phrase);
    return true;
}

void VoiceSpeaker::synthesised(unsigned asked, Synthesis synthesis)
{
    if (asked != m_asked || !m_awaiting)
        return; // a newer phrase or a stop came first
    m_awaiting = false;
    if (synthesis.outcome != VoiceOutcome::Spoken) {
        failed();
        tellSilence();
        return;
    }
    // The voice works: the next failure counts from the start.
    m_failures = 0;
    if (!play(std::move(synthesis.samples), synthesis.rate))
        tellSilence();
}

void VoiceSpeaker::failed()
{
    if (++m_failures < m_voice.failuresBeforeRest)
        return;
    m_restUntil = std::chrono::steady_clock::now() + m_voice.rest;
    // After the rest one phrase is tried; failing, it rests again.
    m_failures = std::max(0, m_voice.failuresBeforeRest - 1);
}

void VoiceSpeaker::tellSilence()
{
    if (m_onSilence)
        m_onSilence();
}

bool VoiceSpeaker::play(std::vector<short> samples, int rate)
{
    DeviceFormat device;
    if (Mix_QuerySpec(&device.frequency, &device.format, &device.channels) == 0)
        return false;
    m_sampleRate = rate;
    auto sound = std::make_unique<DeviceSound>(std::move(samples), rate, device);
    if (!sound->valid())
        return false;
    if (!m_loop) {
        // A twentieth of a second: the phrase is read a mixer's buffer at a time anyway.
        m_silence.assign(static_cast<std::size_t>(device.frequency / 20 * device.frameBytes()),
                         device.silence());
        m_loop.reset(Mix_QuickLoad_RAW(m_silence.data(), static_cast<Uint32>(m_silence.size())));
        if (!m_loop)
            return false;
    }
    // The channel is halted (cutOff()): the audio thread does not read the phrase now.
    m_phrase = std::move(sound);
    ++m_phraseNumber;
    m_endTold = false;
    // The effect goes on after the start, as a start removes the channel's effects; until
    // then the channel plays its silence.
    if (Mix_PlayChannel(kChannel, m_loop.get(), -1) < 0 ||
        Mix_RegisterEffect(kChannel, &VoiceSpeaker::fillFromPhrase, nullptr, this) == 0) {
        Mix_HaltChannel(kChannel);
        m_phrase.reset();
        return false;
    }
    return true;
}

void VoiceSpeaker::fillFromPhrase(int, void* stream, int length, void* data)
{
    auto* speaker = static_cast<VoiceSpeaker*>(data);
    if (!speaker->m_phrase || length <= 0)
        return;
    speaker->m_phrase->read(static_cast<std::uint8_t*>(stream), static_cast<std::size_t>(length));
    if (speaker->m_phrase->ended() && !speaker->m_endTold) {
        speaker->m_endTold = true;
        // The channel is halted on the Qt thread; a newer phrase by then is left playing.
        const unsigned phrase = speaker->m_phraseNumber;
        QMetaObject::invokeMethod(
            speaker, [speaker, phrase] { speaker->phraseEnded(phrase); }, Qt::QueuedConnection);
    }
}

void VoiceSpeaker::phraseEnded(unsigned phrase)
{
    if (phrase != m_phraseNumber || !m_phrase)
        return;
    // Its end reaches channelEnded() as any stop does.
    Mix_HaltChannel(kChannel);
    m_phrase.reset();
}

bool VoiceSpeaker::cutOff()
{
    const bool wasComing = m_awaiting;
    if (m_awaiting) {
        m_awaiting = false;
        m_worker->forget(++m_asked);
    }
    if (m_audio.available() && m_phrase) {
        // The channel and its effect let go of the phrase before this returns; its end
        // reaches channelEnded().
        Mix_HaltChannel(kChannel);
        m_phrase.reset();
    }
    return wasComing;
}

void VoiceSpeaker::stop()
{
    // A phrase that never started playing has no channel end to report its silence.
    if (cutOff())
        tellSilence();
}

void VoiceSpeaker::channelEnded()
{
    // A phrase cut off by a newer one ends while the newer one plays, or is on its way: not
    // silence yet.
    if (Mix_Playing(kChannel) != 0 || m_awaiting)
        return;
    tellSilence();
}
