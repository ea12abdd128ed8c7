#include "platform/system/VoiceSpeaker.h"
#include "platform/system/AudioSystem.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <SDL_mixer.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

const std::string kQuestion = "Welke kleur komt er in het rondje boven het pijltje?";

// The voice as the program has it, with the voice program of this build.
VoiceSpeaker::Voice voiceWith(std::string name = "nl+f3", std::string dataPath = "")
{
    return {std::move(name), 150, 58, std::move(dataPath), ZOMMEL_VOICE_HELPER};
}

class SpeakerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        m_output = m_folder.filePath("output.raw").toStdString();
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", m_output.c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "0", 1);
    }

    // Seconds between the first and the last audible frame the device received.
    double audibleSeconds(int frequency, int channels) const
    {
        std::ifstream in(m_output, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>()};
        long long first = -1;
        long long last = -1;
        for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
            const auto sample =
                static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[i]) |
                                          (static_cast<std::uint8_t>(bytes[i + 1]) << 8));
            if (std::abs(static_cast<int>(sample)) > 1000) {
                const long long frame = static_cast<long long>(i / 2) / channels;
                if (first < 0)
                    first = frame;
                last = frame;
            }
        }
        return first < 0 ? 0.0 : static_cast<double>(last - first) / frequency;
    }

    // Lets the Qt thread take the speaker's reports until the voice is silent or time is up.
    static bool waitForSilence(bool& silent, std::chrono::milliseconds limit)
    {
        const auto deadline = Clock::now() + limit;
        while (!silent && Clock::now() < deadline) {
            QCoreApplication::processEvents();
            std::this_thread::sleep_for(5ms);
        }
        return silent;
    }

    QTemporaryDir m_folder;
    std::string m_output;
};

// The device, its format, and the voice on it counting the times it fell silent.
struct OpenVoice {
    AudioSystem audio;
    VoiceSpeaker speaker{audio, voiceWith()};
    int frequency = 0;
    int channels = 0;
    int silences = 0;
    bool silent = false;

    OpenVoice()
    {
        Uint16 format = 0;
        Mix_QuerySpec(&frequency, &format, &channels);
        speaker.setSilenceHandler([this] {
            silent = true;
            ++silences;
        });
    }
};

TEST_F(SpeakerTest, ADutchPhraseComesOutAsSoundOfAPlausibleLength)
{
    auto voice = std::make_unique<OpenVoice>();
    ASSERT_TRUE(voice->audio.available());
    // That playing does not hold the caller is shown by the next test, in real time.
    ASSERT_TRUE(voice->speaker.say(kQuestion));
    EXPECT_TRUE(waitForSilence(voice->silent, 20s));
    EXPECT_EQ(voice->silences, 1);
    const int frequency = voice->frequency;
    const int channels = voice->channels;
    voice.reset(); // closes the device, which finishes the output file
    // About three seconds at the voice's pace; far less would be a click, far more a loop.
    const double seconds = audibleSeconds(frequency, channels);
    EXPECT_GT(seconds, 1.5);
    EXPECT_LT(seconds, 8.0);
}

TEST_F(SpeakerTest, ANewPhraseCutsTheOneThatPlays)
{
    unsetenv("SDL_DISKAUDIODELAY"); // real time, so that the first phrase is still playing
    auto voice = std::make_unique<OpenVoice>();
    ASSERT_TRUE(voice->audio.available());
    ASSERT_TRUE(voice->speaker.say(kQuestion + " " + kQuestion));
    std::this_thread::sleep_for(400ms);
    QCoreApplication::processEvents();
    const auto cut = Clock::now();
    ASSERT_TRUE(voice->speaker.say("rood"));
    EXPECT_TRUE(waitForSilence(voice->silent, 5s));
    // The short word, not the rest of the long phrase.
    EXPECT_LT(Clock::now() - cut, 2s);
    EXPECT_EQ(voice->silences, 1);
    const int frequency = voice->frequency;
    const int channels = voice->channels;
    voice.reset();
    EXPECT_LT(audibleSeconds(frequency, channels), 2.5);
}

TEST_F(SpeakerTest, StopSilencesTheVoice)
{
    AudioSystem audio;
    ASSERT_TRUE(audio.available());
    unsetenv("SDL_DISKAUDIODELAY");
    VoiceSpeaker speaker(audio, voiceWith());
    bool silent = false;
    speaker.setSilenceHandler([&] { silent = true; });
    ASSERT_TRUE(speaker.say(kQuestion));
    speaker.stop();
    EXPECT_TRUE(waitForSilence(silent, 1s));
    EXPECT_EQ(Mix_Playing(VoiceSpeaker::kChannel), 0);
}

TEST_F(SpeakerTest, WithoutVoiceDataOrWithABrokenVoiceItIsSilentAndNeverHoldsTheCaller)
{
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    const struct {
        const char* what;
        VoiceSpeaker::Voice voice;
    } cases[] = {
        {"no voice data", voiceWith("nl+f3", empty.path().toStdString())},
        {"a voice that is not there", voiceWith("no-such-voice")},
        {"no voice program", {"nl+f3", 150, 58, "", empty.filePath("zommel-voice").toStdString()}},
    };
    for (const auto& c : cases) {
        AudioSystem audio;
        ASSERT_TRUE(audio.available());
        VoiceSpeaker speaker(audio, c.voice);
        bool silent = false;
        speaker.setSilenceHandler([&] { silent = true; });
        // The caller goes on at once; the voice program's failure comes back as silence.
        const auto start = Clock::now();
        speaker.say(kQuestion);
        EXPECT_LT(Clock::now() - start, 50ms) << c.what;
        EXPECT_TRUE(waitForSilence(silent, 3s)) << c.what;
        EXPECT_TRUE(speaker.synthesise("rood").empty()) << c.what;
        EXPECT_EQ(Mix_Playing(VoiceSpeaker::kChannel), 0) << c.what;
    }
}

// A voice program that stalls on the first phrase, as on a machine too busy to run it, and
// then works: the voice program of this build behind a shell script.
QString stallingOnce(const QTemporaryDir& folder)
{
    const QString program = folder.filePath("slow-voice");
    std::ofstream script(program.toStdString());
    script << "#!/bin/sh\n"
           << "if [ ! -e '" << folder.filePath("stalled").toStdString() << "' ]; then\n"
           << "  : > '" << folder.filePath("stalled").toStdString() << "'\n"
           << "  exec sleep 30\n"
           << "fi\n"
           << "exec '" << ZOMMEL_VOICE_HELPER << "' \"$@\"\n";
    script.close();
    QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    return program;
}

// One slow phrase once marked the voice broken for the whole run, after holding the screens
// for its three seconds.
TEST_F(SpeakerTest, ASlowPhraseIsDroppedWithoutHoldingTheCallerAndTheNextOneIsHeard)
{
    QTemporaryDir scripts;
    ASSERT_TRUE(scripts.isValid());
    auto voice = std::make_unique<OpenVoice>();
    ASSERT_TRUE(voice->audio.available());
    VoiceSpeaker slow(voice->audio, {"nl+f3", 150, 58, "", stallingOnce(scripts).toStdString()});
    bool silent = false;
    slow.setSilenceHandler([&] { silent = true; });

    const auto start = Clock::now();
    slow.say(kQuestion);
    EXPECT_LT(Clock::now() - start, 50ms) << "the caller waited for the voice program";
    // Dropped after the voice program's time: silence, and nothing plays.
    EXPECT_TRUE(waitForSilence(silent, 10s));
    EXPECT_EQ(Mix_Playing(VoiceSpeaker::kChannel), 0);

    silent = false;
    ASSERT_TRUE(slow.say("rood")) << "one slow phrase silenced the voice";
    std::this_thread::sleep_for(20ms);
    bool played = false;
    const auto deadline = Clock::now() + 5s;
    while (!silent && Clock::now() < deadline) {
        QCoreApplication::processEvents();
        played = played || Mix_Playing(VoiceSpeaker::kChannel) != 0;
        std::this_thread::sleep_for(2ms);
    }
    EXPECT_TRUE(silent);
    EXPECT_TRUE(played) << "the next phrase was not heard";
}

// A voice program that fails (a count of its runs beside it) until a file says it works.
QString failingUntilMended(const QTemporaryDir& folder)
{
    const QString program = folder.filePath("failing-voice");
    std::ofstream script(program.toStdString());
    script << "#!/bin/sh\n"
           << "echo run >> '" << folder.filePath("runs").toStdString() << "'\n"
           << "[ -e '" << folder.filePath("mended").toStdString() << "' ] || exit 1\n"
           << "exec '" << ZOMMEL_VOICE_HELPER << "' \"$@\"\n";
    script.close();
    QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    return program;
}

int lines(const QString& file)
{
    std::ifstream in(file.toStdString());
    int count = 0;
    for (std::string line; std::getline(in, line);)
        ++count;
    return count;
}

TEST_F(SpeakerTest, AfterRepeatedFailuresTheVoiceRestsAndThenTriesAgain)
{
    QTemporaryDir scripts;
    ASSERT_TRUE(scripts.isValid());
    AudioSystem audio;
    ASSERT_TRUE(audio.available());
    VoiceSpeaker::Voice voice{"nl+f3", 150, 58, "", failingUntilMended(scripts).toStdString()};
    voice.failuresBeforeRest = 3;
    voice.rest = 600ms;
    VoiceSpeaker speaker(audio, voice);
    bool silent = false;
    speaker.setSilenceHandler([&] { silent = true; });
    const auto sayAndWait = [&](const std::string& phrase) {
        silent = false;
        const bool tried = speaker.say(phrase);
        if (tried) {
            EXPECT_TRUE(waitForSilence(silent, 3s)) << phrase;
        }
        return tried;
    };

    // Two failures are tried past; the third rests the voice.
    EXPECT_TRUE(sayAndWait("rood"));
    EXPECT_TRUE(sayAndWait("geel"));
    EXPECT_TRUE(sayAndWait("blauw"));
    const auto rested = Clock::now();
    EXPECT_FALSE(sayAndWait("groen"));
    EXPECT_EQ(lines(scripts.filePath("runs")), 3);

    // After the rest it tries again, and speaks once the voice works.
    std::ofstream(scripts.filePath("mended").toStdString()) << "";
    std::this_thread::sleep_for(600ms - (Clock::now() - rested) + 50ms);
    silent = false;
    ASSERT_TRUE(speaker.say("rood"));
    bool played = false;
    const auto deadline = Clock::now() + 5s;
    while (!silent && Clock::now() < deadline) {
        QCoreApplication::processEvents();
        played = played || Mix_Playing(VoiceSpeaker::kChannel) != 0;
        std::this_thread::sleep_for(2ms);
    }
    EXPECT_TRUE(played);
    EXPECT_EQ(lines(scripts.filePath("runs")), 4);
}

// eSpeak NG's own files with one byte in 50 changed: eSpeak crashes on them or makes nonsense,
// in its own process; the program goes on, silent or not, and never waits long.
TEST_F(SpeakerTest, DamagedVoiceDataNeverTakesTheProgramDown)
{
    const std::filesystem::path system = "/usr/lib/x86_64-linux-gnu/espeak-ng-data";
    ASSERT_TRUE(std::filesystem::exists(system / "phontab"));
    for (const char* damaged : {"phontab", "phonindex"}) {
        SCOPED_TRACE(damaged);
        QTemporaryDir copy;
        ASSERT_TRUE(copy.isValid());
        const std::filesystem::path data = copy.filePath("espeak-ng-data").toStdString();
        std::filesystem::create_directory(data);
        for (const auto& entry : std::filesystem::directory_iterator(system))
            if (entry.path().filename() != damaged)
                std::filesystem::create_symlink(entry.path(), data / entry.path().filename());
        std::ifstream in(system / damaged, std::ios::binary);
        std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        for (std::size_t at = 25; at < bytes.size(); at += 50)
            bytes[at] = static_cast<char>(bytes[at] ^ 0x5A);
        std::ofstream(data / damaged, std::ios::binary) << bytes;

        AudioSystem audio;
        ASSERT_TRUE(audio.available());
        VoiceSpeaker speaker(audio, voiceWith("nl+f3", data.string()));
        for (const std::string& phrase : {kQuestion, std::string("rood"), kQuestion}) {
            const auto start = Clock::now();
            speaker.say(phrase);
            EXPECT_LT(Clock::now() - start, 4s);
        }
        speaker.stop();
    }
}

TEST(SpeakerWithoutDevice, SaysNothingAndReturnsAtOnce)
{
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    AudioSystem audio;
    ASSERT_FALSE(audio.available());
    VoiceSpeaker speaker(audio, voiceWith());
    const auto start = Clock::now();
    EXPECT_FALSE(speaker.say(kQuestion));
    speaker.stop();
    EXPECT_LT(Clock::now() - start, 100ms);
}

TEST(SpeakerVoice, SynthesisNeedsNoDevice)
{
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    AudioSystem audio;
    VoiceSpeaker speaker(audio, voiceWith());
    const std::vector<short> samples = speaker.synthesise("rood");
    EXPECT_EQ(speaker.sampleRate(), 22050);
    ASSERT_FALSE(samples.empty());
    const double seconds = static_cast<double>(samples.size()) / speaker.sampleRate();
    EXPECT_GT(seconds, 0.2);
    EXPECT_LT(seconds, 2.0);
}

// The voice program announces how many samples follow, and the phrase is read straight into a
// buffer of that size: output that is not as announced is a broken voice, not a phrase.
TEST(SpeakerVoice, ReadsExactlyWhatTheVoiceProgramAnnounces)
{
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // 22050 Hz, then the number of samples, then three samples: 1, 2 and -1.
    const std::string rate = "\\042\\126\\000\\000";
    const std::string three = "\\001\\000\\002\\000\\377\\377";
    const struct {
        const char* what;
        std::string output;
        std::vector<short> expected;
    } cases[] = {
        {"as announced", rate + "\\003\\000\\000\\000" + three, {1, 2, -1}},
        {"fewer than announced", rate + "\\004\\000\\000\\000" + three, {}},
        {"more than announced", rate + "\\002\\000\\000\\000" + three, {}},
        {"none announced", rate + "\\000\\000\\000\\000" + three, {}},
        {"four thousand million announced", rate + "\\377\\377\\377\\377" + three, {}},
        {"half a header", "\\042\\126\\000", {}},
        {"a rate of 0", "\\000\\000\\000\\000\\003\\000\\000\\000" + three, {}},
    };
    int number = 0;
    for (const auto& c : cases) {
        const QString program = folder.filePath(QString("voice%1").arg(++number));
        {
            std::ofstream script(program.toStdString());
            script << "#!/bin/sh\nprintf '" << c.output << "'\n";
        }
        QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        AudioSystem audio;
        VoiceSpeaker speaker(audio, {"nl+f3", 150, 58, "", program.toStdString()});
        const auto start = Clock::now();
        EXPECT_EQ(speaker.synthesise("rood"), c.expected) << c.what;
        EXPECT_LT(Clock::now() - start, 2s) << c.what;
        if (!c.expected.empty()) {
            EXPECT_EQ(speaker.sampleRate(), 22050) << c.what;
        }
    }
}

} // namespace
