// Real sound through SDL_mixer: the disk driver writes what the mixer produces into a file,
// which the tests read back once the device is closed.
#include "media/MusicHolder.h"
#include "media/SoundFile.h"
#include "platform/system/AudioSystem.h"
#include "platform/system/SdlMidiPlayer.h"
#include "platform/system/SdlSoundOutput.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

void putLe(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void putBe(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

constexpr int kWaveRate = 22050;

// A 16-bit mono wave of a 440 Hz tone. declaredBytes overrides the size in the data header.
std::string makeWave(std::chrono::milliseconds length, long long declaredBytes = -1)
{
    const int samples = static_cast<int>(kWaveRate * length.count() / 1000);
    std::string data;
    for (int i = 0; i < samples; ++i) {
        const double value = 12000.0 * std::sin(2.0 * M_PI * 440.0 * i / kWaveRate);
        putLe(data, static_cast<std::uint16_t>(static_cast<std::int16_t>(value)), 2);
    }
    const auto dataSize = static_cast<std::uint32_t>(declaredBytes < 0 ? data.size() : declaredBytes);
    std::string wave = "RIFF";
    putLe(wave, 36 + dataSize, 4);
    wave += "WAVEfmt ";
    putLe(wave, 16, 4);
    putLe(wave, 1, 2); // PCM
    putLe(wave, 1, 2); // mono
    putLe(wave, kWaveRate, 4);
    putLe(wave, kWaveRate * 2, 4);
    putLe(wave, 2, 2);
    putLe(wave, 16, 2);
    wave += "data";
    putLe(wave, dataSize, 4);
    return wave + data;
}

// A one-track MIDI file: program 0, then C E G C, a quarter note each.
std::string makeMidi()
{
    std::string track;
    track += std::string("\x00\xC0\x00", 3);
    for (const int note : {60, 64, 67, 72}) {
        track += std::string("\x00\x90", 2) + static_cast<char>(note) + '\x64';
        track += std::string("\x83\x60\x80", 3) + static_cast<char>(note) + '\x40';
    }
    track += std::string("\x00\xFF\x2F\x00", 4);

    std::string midi = "MThd";
    putBe(midi, 6, 4);
    putBe(midi, 0, 2);
    putBe(midi, 1, 2);
    putBe(midi, 480, 2);
    midi += "MTrk";
    putBe(midi, static_cast<std::uint32_t>(track.size()), 4);
    return midi + track;
}

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "zommel-audio-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        m_output = m_folder / "output.raw";
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", m_output.c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "0", 1);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    fs::path writeFile(const std::string& name, const std::string& bytes) const
    {
        const fs::path path = m_folder / name;
        fs::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    // The loudest sample the device received (16-bit, as the mixer opens it).
    int outputPeak() const
    {
        std::ifstream in(m_output, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        int peak = 0;
        for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
            const auto sample = static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[i]) |
                                                          (static_cast<std::uint8_t>(bytes[i + 1]) << 8));
            peak = std::max(peak, std::abs(static_cast<int>(sample)));
        }
        return peak;
    }

    fs::path m_folder;
    fs::path m_output;
};

constexpr int kAudible = 1000;

TEST_F(AudioTest, AClipFromMemoryReachesTheDevice)
{
    {
        AudioSystem audio;
        ASSERT_TRUE(audio.available());
        SdlSoundOutput sound(audio);
        sound.PlaySoundClip(makeWave(200ms));
    }
    EXPECT_GT(outputPeak(), kAudible);
}

TEST_F(AudioTest, AMovedAudioSystemKeepsTheDeviceOpen)
{
    {
        AudioSystem first;
        AudioSystem audio(std::move(first));
        EXPECT_FALSE(first.available());
        ASSERT_TRUE(audio.available());
        SdlSoundOutput sound(audio);
        sound.PlaySoundClip(makeWave(100ms));
    }
    EXPECT_GT(outputPeak(), kAudible);
}

TEST_F(AudioTest, ClipsThatAreNoSoundPlayNothingAndReturnAtOnce)
{
    const std::string wave = makeWave(300ms);
    std::string rifx = wave;
    rifx[3] = 'X';
    struct Case {
        const char* what;
        std::string clip;
    };
    const std::vector<Case> cases = {
        {"empty", ""},
        {"header only", makeWave(0ms)},
        {"header declaring data that is missing", makeWave(0ms, 44100)},
        {"not RIFF", rifx},
        {"RIFF WAVE without chunks", std::string("RIFF\x04\x00\x00\x00WAVE", 12)},
        {"cut inside the format chunk", wave.substr(0, 24)},
        {"text", "just some text, no wave at all"},
    };
    {
        AudioSystem audio;
        ASSERT_TRUE(audio.available());
        SdlSoundOutput sound(audio);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            const auto start = Clock::now();
            sound.PlaySoundClip(c.clip);
            EXPECT_LT(Clock::now() - start, 200ms);
        }
    }
    EXPECT_EQ(outputPeak(), 0);
}

TEST_F(AudioTest, AClipShorterThanItsHeaderSaysPlaysWhatIsThere)
{
    // Declares two seconds, holds a tenth of one.
    const std::string clip = makeWave(100ms, kWaveRate * 2 * 2);
    {
        AudioSystem audio;
        ASSERT_TRUE(audio.available());
        SdlSoundOutput sound(audio);
        const auto start = Clock::now();
        sound.PlaySoundClip(clip);
        EXPECT_LT(Clock::now() - start, 1100ms);
    }
    EXPECT_GT(outputPeak(), kAudible);
}

TEST_F(AudioTest, ATuneLoopsUntilItIsStopped)
{
    const fs::path tune = writeFile("tune.mid", makeMidi());
    {
        AudioSystem audio;
        ASSERT_TRUE(audio.available());
        SdlMidiPlayer player(audio);
        EXPECT_EQ(player.state(), MidiPlayer::kStopped);
        player.setFile(tune.string());
        player.play();
        EXPECT_EQ(player.state(), MidiPlayer::kPlaying);
        // The disk device runs many times faster than real time: the two-second tune has
        // ended several times over by now.
        std::this_thread::sleep_for(500ms);
        EXPECT_EQ(player.state(), MidiPlayer::kPlaying);
        player.stop();
        EXPECT_EQ(player.state(), MidiPlayer::kStopped);
        player.play();
        EXPECT_EQ(player.state(), MidiPlayer::kPlaying);
    }
    EXPECT_GT(outputPeak(), kAudible);
}

TEST_F(AudioTest, AMissingOrBrokenTuneLeavesThePlayerSilentAndStopped)
{
    const fs::path broken = writeFile("broken.mid", "MThd\x00\x00\x00\x06garbage");
    const fs::path notMidi = writeFile("text.mid", "no tune in here");
    {
        AudioSystem audio;
        ASSERT_TRUE(audio.available());
        SdlMidiPlayer player(audio);
        for (const std::string path : {(m_folder / "missing.mid").string(), broken.string(), notMidi.string(),
                                       std::string()}) {
            SCOPED_TRACE(path);
            player.setFile(path);
            player.play();
            EXPECT_EQ(player.state(), MidiPlayer::kStopped);
            player.stop();
            EXPECT_EQ(player.state(), MidiPlayer::kStopped);
        }
    }
    EXPECT_EQ(outputPeak(), 0);
}

TEST_F(AudioTest, ABrokenTuneAfterAGoodOneStopsTheMusic)
{
    const fs::path good = writeFile("good.mid", makeMidi());
    AudioSystem audio;
    ASSERT_TRUE(audio.available());
    SdlMidiPlayer player(audio);
    player.setFile(good.string());
    player.play();
    ASSERT_EQ(player.state(), MidiPlayer::kPlaying);
    player.setFile((m_folder / "missing.mid").string());
    player.play();
    EXPECT_EQ(player.state(), MidiPlayer::kStopped);
}

TEST_F(AudioTest, StartUpLeavesTheDefaultTunePlayingAndTheToggleSwitchesIt)
{
    writeFile("Geluid/cooleys.mid", makeMidi());
    AudioSystem audio;
    ASSERT_TRUE(audio.available());
    SdlMidiPlayer player(audio);
    MusicHolder holder(player, m_folder.string());
    holder.Load();
    holder.StartDefaultTune();
    holder.ToggleMusic();
    holder.ToggleMusic();
    EXPECT_EQ(player.state(), MidiPlayer::kPlaying);
    holder.ToggleMusic();
    EXPECT_EQ(player.state(), MidiPlayer::kStopped);
    holder.ToggleMusic();
    EXPECT_EQ(player.state(), MidiPlayer::kPlaying);
    holder.Unload();
    EXPECT_EQ(player.state(), MidiPlayer::kStopped);
}

TEST_F(AudioTest, TheShippedSoundsAndTunesPlay)
{
    const fs::path folder = fs::path(ZOMMEL_RUNTIME_DIR) / "Geluid";
    if (!fs::exists(folder / "goed.wav") || !fs::exists(folder / "cooleys.mid"))
        GTEST_SKIP() << "no sounds in " << folder;
    AudioSystem audio;
    ASSERT_TRUE(audio.available());
    SdlSoundOutput sound(audio);
    for (const char* name : {"goed.wav", "fout.wav"}) {
        SCOPED_TRACE(name);
        const SoundClip clip = LoadSoundFile(folder, name);
        ASSERT_FALSE(clip.empty());
        sound.PlaySoundClip(clip);
    }
    SdlMidiPlayer player(audio);
    for (int tune = 1; tune <= 8; ++tune) {
        SCOPED_TRACE(tune);
        player.setFile((folder / MusicHolder::tuneFile(tune)).string());
        player.play();
        EXPECT_EQ(player.state(), MidiPlayer::kPlaying);
    }
}

class RealTimeAudioTest : public AudioTest {
protected:
    void SetUp() override
    {
        AudioTest::SetUp();
        unsetenv("SDL_DISKAUDIODELAY"); // the disk device then takes as long as a sound card
    }
};

TEST_F(RealTimeAudioTest, PlayingAClipReturnsOnlyWhenItHasSounded)
{
    AudioSystem audio;
    ASSERT_TRUE(audio.available());
    SdlSoundOutput sound(audio);
    const auto start = Clock::now();
    sound.PlaySoundClip(makeWave(400ms));
    const auto took = Clock::now() - start;
    EXPECT_GE(took, 350ms);
    EXPECT_LT(took, 1400ms);
}

TEST(NoSoundDevice, EverySoundCallIsANoOp)
{
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    AudioSystem audio;
    EXPECT_FALSE(audio.available());
    SdlSoundOutput sound(audio);
    SdlMidiPlayer player(audio);
    const auto start = Clock::now();
    sound.PlaySoundClip(makeWave(500ms));
    player.setFile(ZOMMEL_RUNTIME_DIR "/Geluid/cooleys.mid");
    player.play();
    EXPECT_EQ(player.state(), MidiPlayer::kStopped);
    player.stop();
    EXPECT_EQ(player.state(), MidiPlayer::kStopped);
    EXPECT_LT(Clock::now() - start, 100ms);
}

} // namespace
