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
#include <optional>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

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

// Runs the voice program and gives what it wrote, or nothing when it did not end well in time.
std::optional<std::string> runVoice(const std::vector<std::string>& arguments)
{
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0)
        return std::nullopt;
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
        return std::nullopt;
    }

    std::string bytes;
    bool whole = false;
    const auto deadline = std::chrono::steady_clock::now() + kVoiceTimeLimit;
    char block[64 * 1024];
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
        const ssize_t n = ::read(out[0], block, sizeof block);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            whole = n == 0;
            break;
        }
        if (bytes.size() + static_cast<std::size_t>(n) > kMaxVoiceBytes)
            break;
        bytes.append(block, static_cast<std::size_t>(n));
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
        return std::nullopt;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return bytes;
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
    m_chunk.reset();
}

std::vector<short> EspeakSpeaker::synthesise(const std::string& phrase)
{
    std::vector<short> samples;
    if (m_broken || phrase.empty() || phrase.size() > kMaxPhraseBytes ||
        phrase.find('\0') != std::string::npos)
        return samples;
    const auto bytes =
        runVoice({helperPath(m_voice.helper), m_voice.name, std::to_string(m_voice.wordsPerMinute),
                  std::to_string(m_voice.pitch), m_voice.dataPath, phrase});
    // A voice that failed once fails again: later phrases give up at once.
    if (!bytes || bytes->size() < 4 + sizeof(short) || (bytes->size() - 4) % sizeof(short) != 0) {
        m_broken = true;
        return samples;
    }
    const auto byte = [&](std::size_t at) { return std::uint32_t(std::uint8_t((*bytes)[at])); };
    const std::uint32_t rate = byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
    if (rate == 0 || rate > 192000) {
        m_broken = true;
        return samples;
    }
    m_sampleRate = static_cast<int>(rate);
    samples.resize((bytes->size() - 4) / sizeof(short));
    std::memcpy(samples.data(), bytes->data() + 4, samples.size() * sizeof(short));
    return samples;
}

bool EspeakSpeaker::say(const std::string& phrase)
{
    stop();
    if (!m_audio.available())
        return false;
    DeviceFormat device;
    if (Mix_QuerySpec(&device.frequency, &device.format, &device.channels) == 0)
        return false;
    const std::vector<short> samples = synthesise(phrase); // sets m_sampleRate
    std::vector<std::uint8_t> sound = monoToDevice(samples, m_sampleRate, device);
    if (sound.empty() || sound.size() > UINT32_MAX)
        return false;
    // The chunk plays from our buffer, which it does not own: the buffer goes only after the
    // channel has let go of the chunk (stop(), or the next phrase).
    m_sound = std::move(sound);
    m_chunk.reset(Mix_QuickLoad_RAW(m_sound.data(), static_cast<Uint32>(m_sound.size())));
    if (!m_chunk || Mix_PlayChannel(kChannel, m_chunk.get(), 0) < 0) {
        m_chunk.reset();
        m_sound = {};
        return false;
    }
    return true;
}

void EspeakSpeaker::stop()
{
    if (!m_audio.available() || !m_chunk)
        return;
    // The channel lets go of the chunk before this returns; its end reaches channelEnded().
    Mix_HaltChannel(kChannel);
    m_chunk.reset();
    m_sound = {};
}

void EspeakSpeaker::channelEnded()
{
    // A phrase cut off by a newer one ends while the newer one plays: not silence yet.
    if (Mix_Playing(kChannel) != 0)
        return;
    // The channel has let go of the chunk: the phrase's sound goes now, not with the next one.
    m_chunk.reset();
    m_sound = {};
    if (m_onSilence)
        m_onSilence();
}
