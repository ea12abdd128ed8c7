// Damaged files of the kinds the other tests leave out: score records with a quote inside the
// name or numbers too big for a 16- or 32-bit field, tunes that are empty or garbage, and a
// FIFO where a file should be.
#include "help/HelpFile.h"
#include "media/DiskAnimationFiles.h"
#include "media/SoundFile.h"
#include "platform/MidiPlayer.h"
#include "platform/system/AudioSystem.h"
#include "platform/system/SdlMidiPlayer.h"
#include "scores/ScoreFile.h"
#include "scores/ScoreListLine.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

TEST(DamagedScoreFile, AQuoteInsideAQuotedNameLeavesThatSlotAndTheRestIsRead)
{
    ScoreTable table;
    // Slot 1 is filled beforehand so that a skipped record can be told from one that cleared the
    // slot. The damaged first record still uses up its place: "Bas" is expected in slot 2, not
    // moved up to slot 1.
    table.slot(1) = {"oud", 5, 1};
    readScoreRecords("\"Jan \"de\" Bas\",3,1\r\n\"Bas\",4,1\r\n", table);
    EXPECT_EQ(table.slot(1), (ScoreEntry{"oud", 5, 1}));
    EXPECT_EQ(table.slot(2), (ScoreEntry{"Bas", 4, 1}));
}

TEST(DamagedScoreFile, NumbersBeyondSixteenAndThirtyTwoBitsAreKeptWhole)
{
    // Each value sits just past a limit: 32768 and -32769 leave a signed 16-bit field, 65536 an
    // unsigned one, 4294967296 (2^32) and -2147483649 the 32-bit ones. 9007199254740993 is 2^53 +
    // 1, which a double cannot hold, so a detour through floating point would show as well.
    const std::string bytes =
        "\"a\",32768,65536\r\n\"b\",4294967296,-2147483649\r\n\"c\",-32769,9007199254740993\r\n";
    ScoreTable table;
    readScoreRecords(bytes, table);
    EXPECT_EQ(table.slot(1), (ScoreEntry{"a", 32768, 65536}));
    EXPECT_EQ(table.slot(2), (ScoreEntry{"b", 4294967296, -2147483649}));
    EXPECT_EQ(table.slot(3), (ScoreEntry{"c", -32769, 9007199254740993}));
    EXPECT_EQ(scoreListLine(table, 2), "2. b                          4294967296    -2147483649");

    // Written and read again, nothing wraps or shrinks.
    ScoreTable again;
    readScoreRecords(scoreFileBytes(table), again);
    EXPECT_EQ(again, table);
}

TEST(DamagedTune, AnEmptyOrGarbageTuneFileLeavesTheMusicSilent)
{
    // SDL reads the driver name when audio is opened, so this has to come before the AudioSystem
    // is built.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const TempFolder temp;
    const fs::path& folder = temp.path();
    // A fixed seed gives the same garbage on every run, so a failure can be repeated.
    std::mt19937 random(7);
    std::string garbage(4096, '\0');
    for (char& c : garbage)
        c = static_cast<char>(random());
    // The explicit lengths keep the zero bytes, at which a plain literal would end. The 14 bytes
    // are a whole header chunk (4 + 4 + 6) announcing one track that never comes. In the 24 bytes
    // the track claims 0x00010000 = 65536 bytes, but only two follow.
    const std::pair<const char*, std::string> files[] = {
        {"empty.mid", ""},
        {"garbage.mid", garbage},
        {"header-only.mid", std::string("MThd\x00\x00\x00\x06\x00\x01\x00\x01\x01\xE0", 14)},
        {"track-cut.mid",
         std::string("MThd\x00\x00\x00\x06\x00\x00\x00\x01\x01\xE0MTrk\x00\x01\x00\x00\x00\x90",
                     24)},
    };
    {
        AudioSystem audio;
        ASSERT_TRUE(audio.available());
        SdlMidiPlayer player(audio);
        for (const auto& [name, bytes] : files) {
            SCOPED_TRACE(name);
            // The unnamed stream closes at the end of this statement, so the bytes are in the file
            // before the player opens it.
            std::ofstream(folder / name, std::ios::binary) << bytes;
            const auto start = std::chrono::steady_clock::now();
            player.setFile((folder / name).string());
            player.play();
            EXPECT_EQ(player.state(), MidiPlayer::State::Stopped);
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
        }
    }
}

namespace {

// How long `read` took on a FIFO that no program writes. Should it wait for a writer, one
// comes after two seconds and goes again, so that the test ends and fails.
template <class Read>
std::chrono::steady_clock::duration timeOnFifo(const fs::path& fifo, Read read)
{
    // Shared by both threads, hence atomic: the rescue thread polls it while the caller's thread
    // sets it.
    std::atomic<bool> done{false};
    std::thread rescue([&] {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (!done && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (!done) {
            // Opening the write end releases a reader stuck in its open, and closing it gives that
            // reader end of file. With O_NONBLOCK the open fails when nobody is reading, instead
            // of hanging the rescue thread too.
            const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
        }
    });
    const auto start = std::chrono::steady_clock::now();
    read();
    const auto took = std::chrono::steady_clock::now() - start;
    // Set before the join, so the rescue thread stops after at most one 10 ms nap instead of its
    // full two seconds. The time was taken earlier and leaves this wait out.
    done = true;
    rescue.join();
    return took;
}

} // namespace

TEST(FifoInPlaceOfAFile, EveryReaderReturnsAtOnceWithNothing)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const TempFolder temp;
    const fs::path fifo = temp.path() / "goed.wav";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    AudioSystem audio;
    SdlMidiPlayer player(audio);
    // Each reader returns true when it got nothing from the FIFO, whatever form "nothing" takes in
    // its own interface.
    const std::pair<const char*, std::function<bool()>> readers[] = {
        {"a sound clip", [&] { return loadSoundFile(temp.path(), "goed.wav").empty(); }},
        {"a tune",
         [&] {
             player.setFile(fifo.string());
             player.play();
             return player.state() == MidiPlayer::State::Stopped;
         }},
        {"the help text", [&] { return !readHelpFile(fifo).has_value(); }},
        {"the score file",
         [&] {
             ScoreTable table;
             return loadScoreTable(fifo, table) == ScoreFileRead::Unreadable;
         }},
        {"the mascot", [&] { return !DiskAnimationFiles().readAll(fifo.string()).has_value(); }},
    };
    for (const auto& [what, read] : readers) {
        SCOPED_TRACE(what);
        bool nothing = false;
        // The limit of one second lies below the two seconds before the rescue, so a reader that
        // waits for a writer fails here even though it does return.
        EXPECT_LT(timeOnFifo(fifo, [&] { nothing = read(); }), std::chrono::seconds(1));
        EXPECT_TRUE(nothing);
    }
}
