#include "platform/system/EspeakSpeaker.h"

#include "platform/system/AudioSystem.h"
#include "platform/system/DeviceSound.h"

#include <SDL.h>

#include <QCoreApplication>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

extern char** environ;

namespace {

// Mix_ChannelFinished takes a plain function and calls it on the audio thread (or inside
// Mix_HaltChannel): it only posts to the speaker, which lives on the Qt thread.
std::atomic<EspeakSpeaker*> g_speaker{nullptr};

// A phrase longer than this is not one of ours; it would only cost time.
constexpr std::size_t kMaxPhraseBytes = 1000;
// A phrase takes the voice program a few hundredths of a second; one that takes this long is
// stuck on damaged data.
constexpr std::chrono::milliseconds kVoiceTimeLimit{3000};
// The longest phrase at the slowest voice lasts well under a minute of 16-bit samples.
constexpr std::size_t kMaxVoiceBytes = 8 * 1024 * 1024;

void onChannelFinished(int channel)
{
    if (channel != EspeakSpeaker::kChannel)
        return;
    if (EspeakSpeaker* speaker = g_speaker.load())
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

// Runs the voice program and reads what it writes into `output`; false when it did not end
// well in time, or wrote other than it announced.
bool runVoice(const std::vector<std::string>& arguments, VoiceOutput& output)
{
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0)
        return false;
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
        return false;
    }

    bool whole = false;
    const auto deadline = std::chrono::steady_clock::now() + kVoiceTimeLimit;
    char beyond[1]; // once all has come, only the end may follow
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd ready{out[0], POLLIN, 0};
        if (left.count() <= 0)
            break; // stuck: it is stopped below
        const int polled = ::poll(&ready, 1, static_cast<int>(left.count()));
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled <= 0)
            break;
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
        return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

EspeakSpeaker::EspeakSpeaker(AudioSystem& audio, Voice voice)
    : m_audio(audio), m_voice(std::move(voice))
{
    if (!m_audio.available())
        return;
    // The effects take any free channel; this one is never among them.
    Mix_ReserveChannels(kChannel + 1);
    g_speaker.store(this);
    Mix_ChannelFinished(onChannelFinished);
}

EspeakSpeaker::~EspeakSpeaker()
{
    if (m_audio.available()) {
        // Taken under the audio lock: no callback is running once this returns.
        Mix_ChannelFinished(nullptr);
        g_speaker.store(nullptr);
        Mix_HaltChannel(kChannel);
    }
    m_phrase.reset();
    m_loop.reset();
}

std::vector<short> EspeakSpeaker::synthesise(const std::string& phrase)
{
    std::vector<short> samples;
    if (m_broken || phrase.empty() || phrase.size() > kMaxPhraseBytes ||
        phrase.find('\0') != std::string::npos)
        return samples;
    VoiceOutput output;
    // A voice that failed once fails again: later phrases give up at once.
    if (!runVoice({helperPath(m_voice.helper), m_voice.name, std::to_string(m_voice.wordsPerMinute),
                   std::to_string(m_voice.pitch), m_voice.dataPath, phrase},
                  output)) {
        m_broken = true;
        return samples;
    }
    m_sampleRate = output.rate();
    return output.takeSamples();
}

bool EspeakSpeaker::say(const std::string& phrase)
{
    stop();
    if (!m_audio.available())
        return false;
    DeviceFormat device;
    if (Mix_QuerySpec(&device.frequency, &device.format, &device.channels) == 0)
        return false;
    auto sound = std::make_unique<DeviceSound>(synthesise(phrase), m_sampleRate, device);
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
    // The channel is halted (stop()): the audio thread does not read the phrase now.
    m_phrase = std::move(sound);
    ++m_phraseNumber;
    m_endTold = false;
    // The effect goes on after the start, as a start removes the channel's effects; until
    // then the channel plays its silence.
    if (Mix_PlayChannel(kChannel, m_loop.get(), -1) < 0 ||
        Mix_RegisterEffect(kChannel, &EspeakSpeaker::fillFromPhrase, nullptr, this) == 0) {
        Mix_HaltChannel(kChannel);
        m_phrase.reset();
        return false;
    }
    return true;
}

void EspeakSpeaker::fillFromPhrase(int, void* stream, int length, void* data)
{
    auto* speaker = static_cast<EspeakSpeaker*>(data);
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

void EspeakSpeaker::phraseEnded(unsigned phrase)
{
    if (phrase != m_phraseNumber || !m_phrase)
        return;
    // Its end reaches channelEnded() as any stop does.
    Mix_HaltChannel(kChannel);
    m_phrase.reset();
}

void EspeakSpeaker::stop()
{
    if (!m_audio.available() || !m_phrase)
        return;
    // The channel and its effect let go of the phrase before this returns; its end reaches
    // channelEnded().
    Mix_HaltChannel(kChannel);
    m_phrase.reset();
}

void EspeakSpeaker::channelEnded()
{
    // A phrase cut off by a newer one ends while the newer one plays: not silence yet.
    if (Mix_Playing(kChannel) != 0)
        return;
    if (m_onSilence)
        m_onSilence();
}
