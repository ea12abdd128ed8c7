// Real sound through SDL_mixer: the disk driver writes what the mixer produces into a file,
// which the tests read back once the device is closed.
#include "media/MusicHolder.h"
#include "media/SoundFile.h"
#include "platform/PlayableMidi.h"
#include "platform/WaveImage.h"
#include "platform/system/AudioSystem.h"
#include "platform/system/SdlMidiPlayer.h"
#include "platform/system/SdlSoundOutput.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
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
    const auto dataSize =
        static_cast<std::uint32_t>(declaredBytes < 0 ? data.size() : declaredBytes);
    const std::string wave = monoWaveHeader(dataSize, kWaveRate);
    return wave + data;
}

std::string bytes(std::initializer_list<int> values)
{
    std::string out;
    for (const int v : values)
        out.push_back(static_cast<char>(v));
    return out;
}

const std::string kEndOfTrack = bytes({0x00, 0xFF, 0x2F, 0x00});

// Program 0, then C E G C, a quarter note each, and the end of the track.
std::string tuneEvents()
{
    std::string track = bytes({0x00, 0xC0, 0x00});
    for (const int note : {60, 64, 67, 72}) {
        track += bytes({0x00, 0x90, note, 0x64});
        track += bytes({0x83, 0x60, 0x80, note, 0x40});
    }
    return track + kEndOfTrack;
}

std::string trackChunk(const std::string& events)
{
    std::string chunk = "MTrk";
    putBe(chunk, static_cast<std::uint32_t>(events.size()), 4);
    return chunk + events;
}

std::string midiHeader(int format, int tracks, int division, int length = 6)
{
    std::string midi = "MThd";
    putBe(midi, static_cast<std::uint32_t>(length), 4);
    putBe(midi, static_cast<std::uint32_t>(format), 2);
    putBe(midi, static_cast<std::uint32_t>(tracks), 2);
    putBe(midi, static_cast<std::uint32_t>(division), 2);
    return midi;
}

// A one-track tune of `notes` short notes, `ticksApart` ticks apart at 480 a beat, at the
// given tempo (microseconds a beat), and a last note that lasts four beats.
std::string denseTune(int notes, int tempo, int ticksApart = 0)
{
    std::string track = bytes(
        {0x00, 0xFF, 0x51, 3, (tempo >> 16) & 0xFF, (tempo >> 8) & 0xFF, tempo & 0xFF, 0x00, 0x90});
    for (int n = 0; n < notes; ++n) {
        track += bytes({60 + n % 12, 0x64, 0x00, 60 + n % 12, 0x00});
        track += bytes({(ticksApart >> 7) ? 0x80 | (ticksApart >> 7) : ticksApart & 0x7F});
        if (ticksApart >> 7)
            track += bytes({ticksApart & 0x7F});
    }
    track += bytes({60, 0x64, 0x8F, 0x00, 60, 0x00});
    return midiHeader(0, 1, 480) + trackChunk(track + kEndOfTrack);
}

// A one-track MIDI file of four quarter notes.
std::string makeMidi()
{
    return midiHeader(0, 1, 480) + trackChunk(tuneEvents());
}

// A chunk of a RIFF file: id, little-endian size, data padded to an even length.
std::string riffChunk(const std::string& id, const std::string& data)
{
    std::string chunk = id;
    putLe(chunk, static_cast<std::uint32_t>(data.size()), 4);
    chunk += data;
    if (data.size() % 2 != 0)
        chunk.push_back('\0');
    return chunk;
}

std::string fixedName(const std::string& name)
{
    std::string field = name;
    field.resize(20, '\0');
    return field;
}

// A General MIDI soundfont of our own with one sound, a plain looping sine wave as preset 0
// of bank 0: a font that sounds unlike any other.
std::string makeSineSoundFont()
{
    constexpr int kRate = 22050;
    constexpr int kPeriod = 50; // 441 Hz at this rate
    constexpr int kLength = kPeriod * 40;
    std::string samples;
    for (int i = 0; i < kLength; ++i)
        putLe(samples,
              static_cast<std::uint16_t>(
                  static_cast<std::int16_t>(20000.0 * std::sin(2.0 * M_PI * i / kPeriod))),
              2);
    samples.append(2 * 46, '\0'); // the zeros every sample must end with

    std::string version;
    putLe(version, 2, 2);
    putLe(version, 1, 2);
    const std::string info = "INFO" + riffChunk("ifil", version) +
                             riffChunk("isng", std::string("EMU8000") + '\0') +
                             riffChunk("INAM", std::string("sinus") + '\0');

    const auto record = [](std::initializer_list<std::pair<std::uint32_t, int>> fields) {
        std::string out;
        for (const auto& [value, size] : fields)
            putLe(out, value, size);
        return out;
    };
    // Presets, instruments and samples each end with a terminal record.
    const std::string phdr =
        fixedName("sinus") + record({{0, 2}, {0, 2}, {0, 2}, {0, 4}, {0, 4}, {0, 4}}) +
        fixedName("EOP") + record({{0, 2}, {0, 2}, {1, 2}, {0, 4}, {0, 4}, {0, 4}});
    const std::string pbag = record({{0, 2}, {0, 2}, {1, 2}, {0, 2}});
    const std::string modulatorEnd(10, '\0');
    const std::string pgen = record({{41, 2}, {0, 2}, {0, 2}, {0, 2}}); // instrument 0
    const std::string inst =
        fixedName("sinus") + record({{0, 2}}) + fixedName("EOI") + record({{1, 2}});
    const std::string ibag = record({{0, 2}, {0, 2}, {2, 2}, {0, 2}});
    // Loop the whole sample while the key is held, then sample 0 (which must come last).
    const std::string igen = record({{54, 2}, {1, 2}, {53, 2}, {0, 2}, {0, 2}, {0, 2}});
    const std::string shdr =
        fixedName("sinus") +
        record({{0, 4},
                {kLength, 4},
                {0, 4},
                {kLength, 4},
                {kRate, 4},
                {69, 1},
                {0, 1},
                {0, 2},
                {1, 2}}) +
        fixedName("EOS") +
        record({{0, 4}, {0, 4}, {0, 4}, {0, 4}, {0, 4}, {0, 1}, {0, 1}, {0, 2}, {0, 2}});
    const std::string pdta = "pdta" + riffChunk("phdr", phdr) + riffChunk("pbag", pbag) +
                             riffChunk("pmod", modulatorEnd) + riffChunk("pgen", pgen) +
                             riffChunk("inst", inst) + riffChunk("ibag", ibag) +
                             riffChunk("imod", modulatorEnd) + riffChunk("igen", igen) +
                             riffChunk("shdr", shdr);
    const std::string sdta = "sdta" + riffChunk("smpl", samples);
    return riffChunk("RIFF", "sfbk" + riffChunk("LIST", info) + riffChunk("LIST", sdta) +
                                 riffChunk("LIST", pdta));
}

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_output = m_folder / "output.raw";
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", m_output.c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "0", 1);
    }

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
        return outputPeakOf(
            std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
    }

    static int outputPeakOf(const std::string& bytes)
    {
        int peak = 0;
        for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
            const auto sample =
                static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[i]) |
                                          (static_cast<std::uint8_t>(bytes[i + 1]) << 8));
            peak = std::max(peak, std::abs(static_cast<int>(sample)));
        }
        return peak;
    }

    TempFolder m_temp;
    const fs::path& m_folder = m_temp.path();
    fs::path m_output;
};

constexpr int kAudible = 1000;

TEST_F(AudioTest, AClipFromMemoryReachesTheDevice)
{
    {
        AudioSystem audio;
        ASSERT_TRUE(audio.available());
        SdlSoundOutput sound(audio);
        sound.playClip(makeWave(200ms));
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
        sound.playClip(makeWave(100ms));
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
            sound.playClip(c.clip);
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
        sound.playClip(clip);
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
        EXPECT_EQ(player.state(), MidiPlayer::State::Stopped);
        player.setFile(tune.string());
        player.play();
        EXPECT_EQ(player.state(), MidiPlayer::State::Playing);
        ASSERT_TRUE(player.settle(10s)); // loaded and started on the music thread
        // The disk device runs many times faster than real time: the two-second tune has
        // ended several times over by now.
        std::this_thread::sleep_for(500ms);
        EXPECT_EQ(player.state(), MidiPlayer::State::Playing);
        player.stop();
        EXPECT_EQ(player.state(), MidiPlayer::State::Stopped);
        player.play();
        EXPECT_EQ(player.state(), MidiPlayer::State::Playing);
        EXPECT_TRUE(player.settle(10s));
    }
    EXPECT_GT(outputPeak(), kAudible);
}

// Each of these once hung the whole program: the synthesiser spun on the audio thread, trying
// to loop a tune it could not read or that lasted no time, while holding the audio lock.
TEST_F(AudioTest, AMissingOrBrokenTuneLeavesThePlayerSilentAndStopped)
{
    const std::vector<std::string> paths = {
        (m_folder / "missing.mid").string(),
        writeFile("header-only.mid", "MThd").string(),
        writeFile("garbage.mid", std::string("MThd\x00\x00\x00\x06garbage", 15)).string(),
        writeFile("no-tracks.mid", midiHeader(0, 0, 480)).string(),
        writeFile("no-length.mid", midiHeader(0, 1, 480) + trackChunk(kEndOfTrack)).string(),
        writeFile("text.mid", "no tune in here").string(),
        std::string(),
    };
    {
        AudioSystem audio;
        ASSERT_TRUE(audio.available());
        SdlMidiPlayer player(audio);
        for (const std::string& path : paths) {
            SCOPED_TRACE(path);
            player.setFile(path);
            player.play();
            EXPECT_EQ(player.state(), MidiPlayer::State::Stopped);
            // Give the audio thread time to try the tune, as it would while the child plays.
            std::this_thread::sleep_for(50ms);
            EXPECT_EQ(player.state(), MidiPlayer::State::Stopped);
            player.stop();
            EXPECT_EQ(player.state(), MidiPlayer::State::Stopped);
        }
    }
    EXPECT_EQ(outputPeak(), 0);
}

TEST(WaveSizes, EveryDeclaredSizeIsCutToWhatTheClipHolds)
{
    const std::string good = makeWave(100ms);
    // 44 bytes of header and 12 of sound, its data chunk declaring 2 GB.
    const std::string huge = makeWave(0ms, 0x7FFFFFF0) + std::string(12, '\x10');
    std::string cut = makeWave(0ms, 12) + std::string(12, '\x10');
    cut.replace(4, 4, bytes({48, 0, 0, 0}));
    // A format chunk that claims the rest of the file and more.
    std::string wideFormat = good.substr(0, 44);
    wideFormat.replace(16, 4, bytes({0xFF, 0xFF, 0xFF, 0x7F}));
    std::string wideFormatCut = wideFormat;
    wideFormatCut.replace(16, 4, bytes({24, 0, 0, 0}));
    wideFormatCut.replace(4, 4, bytes({36, 0, 0, 0}));
    const struct {
        const char* what;
        std::string clip;
        std::string expected;
    } cases[] = {
        {"a whole wave", good, good},
        {"a data chunk declaring 2 GB", huge, cut},
        {"a format chunk longer than the file", wideFormat, wideFormatCut},
        {"shorter than a RIFF header", "RIFF", "RIFF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(waveWithSizesWithinClip(c.clip), c.expected) << c.what;
}

TEST(MidiCheck, OnlyWholeTunesWithSomeLengthAreAccepted)
{
    const std::string good = tuneEvents();
    std::string noEnd = good;
    noEnd.resize(noEnd.size() - kEndOfTrack.size());
    struct Case {
        const char* what;
        std::string file;
        bool playable;
    };
    const std::vector<Case> cases = {
        {"a plain tune", makeMidi(), true},
        {"two tracks in format 1",
         midiHeader(1, 2, 96) + trackChunk(kEndOfTrack) + trackChunk(good), true},
        {"running status",
         midiHeader(0, 1, 48) +
             trackChunk(bytes({0x00, 0x90, 60, 100, 0x60, 60, 0, 0x00, 0xFF, 0x2F, 0x00})),
         true},
        {"tempo, text and system exclusive",
         midiHeader(0, 1, 480) +
             trackChunk(bytes({0x00, 0xFF, 0x51, 3, 0x07, 0xA1, 0x20, 0x00, 0xFF, 0x03, 2, 'h', 'i',
                               0x00, 0xF0, 2, 0x7E, 0xF7}) +
                        good),
         true},
        {"bytes after the last track", makeMidi() + "trailing", true},
        {"empty", "", false},
        {"no header", trackChunk(good), false},
        {"header cut short", makeMidi().substr(0, 10), false},
        {"header of another length",
         midiHeader(0, 1, 480, 8) + std::string(2, '\0') + trackChunk(good), false},
        {"format 3", midiHeader(3, 1, 480) + trackChunk(good), false},
        {"no tracks", midiHeader(0, 0, 480), false},
        {"fewer tracks than the header says", midiHeader(1, 2, 480) + trackChunk(good), false},
        {"too many tracks", midiHeader(1, 129, 480), false},
        {"time-code division", midiHeader(0, 1, 0xE728) + trackChunk(good), false},
        {"division zero", midiHeader(0, 1, 0) + trackChunk(good), false},
        {"another chunk in place of a track",
         midiHeader(0, 1, 480) + "XTrk" + trackChunk(good).substr(4), false},
        {"track longer than the file", makeMidi().substr(0, makeMidi().size() - 1), false},
        {"no end of track", midiHeader(0, 1, 480) + trackChunk(noEnd), false},
        {"only the end of the track", midiHeader(0, 1, 480) + trackChunk(kEndOfTrack), false},
        {"running status at the start",
         midiHeader(0, 1, 480) + trackChunk(bytes({0x00, 60, 100}) + good), false},
        {"running status after a meta event",
         midiHeader(0, 1, 480) +
             trackChunk(bytes({0x00, 0x90, 60, 100, 0x00, 0xFF, 0x01, 0, 0x60, 60, 0}) +
                        kEndOfTrack),
         false},
        {"data byte with the top bit set",
         midiHeader(0, 1, 480) + trackChunk(bytes({0x00, 0x90, 0x80, 100}) + good), false},
        {"five-byte delta time",
         midiHeader(0, 1, 480) + trackChunk(bytes({0x81, 0x80, 0x80, 0x80, 0x00}) + good), false},
        {"tempo of zero",
         midiHeader(0, 1, 480) + trackChunk(bytes({0x00, 0xFF, 0x51, 3, 0, 0, 0}) + good), false},
        {"tempo of two bytes",
         midiHeader(0, 1, 480) + trackChunk(bytes({0x00, 0xFF, 0x51, 2, 0x07, 0xA1}) + good),
         false},
        {"meta event longer than the track",
         midiHeader(0, 1, 480) + trackChunk(bytes({0x00, 0xFF, 0x01, 40}) + good), false},
        {"undefined status byte", midiHeader(0, 1, 480) + trackChunk(bytes({0x00, 0xF4}) + good),
         false},
        // Tunes no child's song needs, which keep the synthesiser busy longer than they play.
        {"four notes at a tempo of 1 microsecond",
         midiHeader(0, 1, 480) + trackChunk(bytes({0x00, 0xFF, 0x51, 3, 0, 0, 1}) + good), false},
        {"320,000 notes at a tempo of 1 microsecond", denseTune(320'000, 1), false},
        {"2,500 notes at once", denseTune(2'500, 500'000, 0), false},
        {"2,500 notes, eight a second", denseTune(2'500, 500'000, 60), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(isPlayableMidi(c.file), c.playable);
    }
}

TEST_F(AudioTest, ABrokenTuneAfterAGoodOneStopsTheMusic)
{
    const fs::path good = writeFile("good.mid", makeMidi());
    AudioSystem audio;
    ASSERT_TRUE(audio.available());
    SdlMidiPlayer player(audio);
    player.setFile(good.string());
    player.play();
    ASSERT_EQ(player.state(), MidiPlayer::State::Playing);
    player.setFile((m_folder / "missing.mid").string());
    player.play();
    EXPECT_EQ(player.state(), MidiPlayer::State::Stopped);
}

// A synthesiser busy for seconds at a time, as on a tune too dense for it: it holds the audio
// lock all that while, which every music call of the mixer takes.
std::atomic<bool> g_busySynthesiser{false};
void busyMix(void*, Uint8*, int)
{
    if (g_busySynthesiser)
        std::this_thread::sleep_for(1500ms);
}

TEST_F(AudioTest, TheMusicCallsNeverWaitOnABusySynthesiser)
{
    const fs::path good = writeFile("good.mid", makeMidi());
    AudioSystem audio;
    ASSERT_TRUE(audio.available());
    {
        SdlMidiPlayer player(audio);
        g_busySynthesiser = true;
        Mix_SetPostMix(busyMix, nullptr);
        std::this_thread::sleep_for(100ms); // the audio thread is in it now
        const auto start = Clock::now();
        player.setFile(good.string());
        player.play();
        EXPECT_EQ(player.state(), MidiPlayer::State::Playing);
        player.setVolume(50);
        player.stop();
        EXPECT_EQ(player.state(), MidiPlayer::State::Stopped);
        player.play();
        EXPECT_LT(Clock::now() - start, 500ms);
        g_busySynthesiser = false;
    }
    Mix_SetPostMix(nullptr, nullptr);
}

TEST_F(AudioTest, StartUpLeavesTheDefaultTunePlayingAndTheToggleSwitchesIt)
{
    writeFile("Geluid/cooleys.mid", makeMidi());
    AudioSystem audio;
    ASSERT_TRUE(audio.available());
    SdlMidiPlayer player(audio);
    MusicHolder holder(player, m_folder.string());
    holder.load();
    holder.startDefaultTune();
    holder.toggleMusic();
    holder.toggleMusic();
    EXPECT_EQ(player.state(), MidiPlayer::State::Playing);
    holder.toggleMusic();
    EXPECT_EQ(player.state(), MidiPlayer::State::Stopped);
    holder.toggleMusic();
    EXPECT_EQ(player.state(), MidiPlayer::State::Playing);
    holder.unload();
    EXPECT_EQ(player.state(), MidiPlayer::State::Stopped);
}

// The player drives the synthesiser itself, loading only the instruments a tune plays: what
// the child hears must be what SDL_mixer's own MIDI player makes of the tune, sample for
// sample, for each shipped tune.
TEST_F(AudioTest, EachTuneSoundsAsSdlMixersOwnPlayerMakesIt)
{
    constexpr std::size_t kFrames = 44100 * 4; // the first four seconds of sound
    constexpr std::uintmax_t kBytes = 44100 * 4 * 6;
    // The disk device writes silence as fast as it can until the tune starts: this waits for
    // four seconds and more beyond what it had written when the tune was started.
    const auto sizeOf = [](const fs::path& file) {
        std::error_code error;
        const auto size = fs::file_size(file, error);
        return error ? std::uintmax_t{0} : size;
    };
    const auto waitForMore = [&](const fs::path& file, std::uintmax_t before) {
        const auto deadline = Clock::now() + 20s;
        while (Clock::now() < deadline && sizeOf(file) < before + kBytes)
            std::this_thread::sleep_for(10ms);
    };
    // The 16-bit samples the device received, from the first sound on.
    const auto heard = [](const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>()};
        std::vector<std::int16_t> samples(bytes.size() / 2);
        std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
        const auto first = std::find_if(samples.begin(), samples.end(),
                                        [](std::int16_t sample) { return sample != 0; });
        // From the first frame that sounds, left channel first.
        const auto from = (first - samples.begin()) / 2 * 2;
        return std::vector<std::int16_t>(samples.begin() + from, samples.end());
    };
    for (const std::string tune : {"cooleys.mid", "ballet.mid", "furelise2.mid"}) {
        SCOPED_TRACE(tune);
        const fs::path path = fs::path(ZOMMEL_RUNTIME_DIR) / "Geluid" / tune;
        const fs::path mixerOutput = m_folder / ("mixer-" + tune + ".raw");
        const fs::path playerOutput = m_folder / ("player-" + tune + ".raw");
        setenv("SDL_DISKAUDIOFILE", mixerOutput.c_str(), 1);
        {
            AudioSystem audio;
            ASSERT_TRUE(audio.available());
            Mix_Music* music = Mix_LoadMUS(path.c_str());
            ASSERT_NE(music, nullptr) << Mix_GetError();
            const auto before = sizeOf(mixerOutput);
            ASSERT_EQ(Mix_PlayMusic(music, -1), 0);
            waitForMore(mixerOutput, before);
            Mix_HaltMusic();
            Mix_FreeMusic(music);
        }
        setenv("SDL_DISKAUDIOFILE", playerOutput.c_str(), 1);
        {
            AudioSystem audio;
            ASSERT_TRUE(audio.available());
            SdlMidiPlayer player(audio);
            player.setFile(path.string());
            player.play();
            ASSERT_TRUE(player.settle(10s)); // loaded and started
            waitForMore(playerOutput, sizeOf(playerOutput));
        }
        const std::vector<std::int16_t> mixer = heard(mixerOutput);
        const std::vector<std::int16_t> player = heard(playerOutput);
        ASSERT_GE(mixer.size(), kFrames * 2);
        ASSERT_GE(player.size(), kFrames * 2);
        std::size_t differing = 0;
        int largest = 0;
        for (std::size_t i = 0; i < kFrames * 2; ++i) {
            const int difference = std::abs(mixer[i] - player[i]);
            differing += difference != 0;
            largest = std::max(largest, difference);
        }
        EXPECT_EQ(differing, 0u) << "the largest difference is " << largest;
        EXPECT_GT(
            outputPeakOf(std::string(reinterpret_cast<const char*>(player.data()), kFrames * 4)),
            kAudible);
    }
}

TEST_F(AudioTest, TheShippedSoundsAndTunesAreHeard)
{
    const fs::path folder = fs::path(ZOMMEL_RUNTIME_DIR) / "Geluid";
    std::vector<std::string> files = {"goed.wav", "fout.wav"};
    for (int tune = 1; tune <= 8; ++tune)
        files.push_back(MusicHolder::tuneFile(tune));
    for (const std::string& name : files) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(fs::exists(folder / name)) << "run tools/make_sounds.py";
        // One device per file, so that each file's own output is measured.
        m_output = m_folder / (name + ".raw");
        setenv("SDL_DISKAUDIOFILE", m_output.c_str(), 1);
        {
            AudioSystem audio;
            ASSERT_TRUE(audio.available());
            if (name.ends_with(".wav")) {
                const SoundClip clip = loadSoundFile(folder, name);
                ASSERT_FALSE(clip.empty());
                SdlSoundOutput(audio).playClip(clip);
            } else {
                std::ifstream in(folder / name, std::ios::binary);
                const std::string tune{std::istreambuf_iterator<char>(in),
                                       std::istreambuf_iterator<char>()};
                EXPECT_TRUE(isPlayableMidi(tune));
                SdlMidiPlayer player(audio);
                player.setFile((folder / name).string());
                player.play();
                EXPECT_EQ(player.state(), MidiPlayer::State::Playing);
                ASSERT_TRUE(player.settle(10s));
                std::this_thread::sleep_for(300ms);
                EXPECT_EQ(player.state(), MidiPlayer::State::Playing);
            }
        }
        EXPECT_GT(outputPeak(), kAudible);
    }
}

// SDL_SOUNDFONTS names the font the tunes are played with, whatever the system has. The first
// second of sound of each output is compared: the system's font, the one named, a name with no
// file.
TEST_F(AudioTest, TheSoundFontThatSdlSoundFontsNamesPlaysTheTunes)
{
    const fs::path tune = writeFile("tune.mid", makeMidi());
    const std::string sine = writeFile("sinus.sf2", makeSineSoundFont()).string();
    const std::string missing = (m_folder / "missing.sf2").string();
    const auto firstSecond = [this, &tune](const char* font, const std::string& name) {
        if (font != nullptr)
            setenv("SDL_SOUNDFONTS", font, 1);
        else
            unsetenv("SDL_SOUNDFONTS");
        m_output = m_folder / (name + ".raw");
        setenv("SDL_DISKAUDIOFILE", m_output.c_str(), 1);
        std::string fontsUsed;
        {
            AudioSystem audio;
            EXPECT_TRUE(audio.available());
            if (const char* fonts = Mix_GetSoundFonts())
                fontsUsed = fonts;
            SdlMidiPlayer player(audio);
            player.setFile(tune.string());
            player.play();
            EXPECT_TRUE(player.settle(10s)); // loaded and started on the music thread
            std::this_thread::sleep_for(100ms);
        }
        unsetenv("SDL_SOUNDFONTS");
        // The disk device runs ahead while the tune loads: the second from its first sound.
        std::ifstream in(m_output, std::ios::binary);
        const std::string all{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const std::size_t start = std::min(all.find_first_not_of('\0') / 4 * 4, all.size());
        return std::pair{fontsUsed, all.substr(start, 4 * 44100)};
    };

    const auto [systemFonts, systemOutput] = firstSecond(nullptr, "system");
    EXPECT_GT(outputPeakOf(systemOutput), kAudible);

    const auto [sineFonts, sineOutput] = firstSecond(sine.c_str(), "sine");
    EXPECT_EQ(sineFonts, sine);
    EXPECT_GT(outputPeakOf(sineOutput), kAudible) << "the named font was not heard";
    EXPECT_TRUE(sineOutput != systemOutput) << "the system's font played instead of the named one";

    const auto [missingFonts, missingOutput] = firstSecond(missing.c_str(), "missing");
    EXPECT_EQ(missingFonts, missing);
    EXPECT_EQ(outputPeakOf(missingOutput), 0) << "a font that is not there plays nothing";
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
    sound.playClip(makeWave(400ms));
    const auto took = Clock::now() - start;
    EXPECT_GE(took, 350ms);
    EXPECT_LT(took, 1400ms);
}

TEST_F(RealTimeAudioTest, ALongClipHoldsTheScreenAFewSecondsAtMost)
{
    AudioSystem audio;
    ASSERT_TRUE(audio.available());
    SdlSoundOutput sound(audio);
    const auto start = Clock::now();
    sound.playClip(makeWave(30s));
    const auto took = Clock::now() - start;
    EXPECT_GE(took, 2s) << "it still plays before the screen moves on";
    EXPECT_LT(took, 5s);
}

TEST(NoSoundDevice, EverySoundCallIsANoOp)
{
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    AudioSystem audio;
    EXPECT_FALSE(audio.available());
    SdlSoundOutput sound(audio);
    SdlMidiPlayer player(audio);
    const auto start = Clock::now();
    sound.playClip(makeWave(500ms));
    player.setFile(ZOMMEL_RUNTIME_DIR "/Geluid/cooleys.mid");
    player.play();
    EXPECT_EQ(player.state(), MidiPlayer::State::Stopped);
    player.stop();
    EXPECT_EQ(player.state(), MidiPlayer::State::Stopped);
    EXPECT_LT(Clock::now() - start, 100ms);
}

} // namespace
