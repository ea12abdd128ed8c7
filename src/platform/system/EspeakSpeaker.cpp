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
    m_phrase.reset();
    m_loop.reset();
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
