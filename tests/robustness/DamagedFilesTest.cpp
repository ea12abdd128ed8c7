// Damaged files of the kinds the other tests leave out: score records with a quote inside the
// name or numbers too big for a 16- or 32-bit field, and tunes that are empty or garbage.
#include "platform/MidiPlayer.h"
#include "platform/system/AudioSystem.h"
#include "platform/system/SdlMidiPlayer.h"
#include "scores/ScoreFile.h"
#include "scores/ScoreListLine.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <unistd.h>

namespace fs = std::filesystem;

TEST(DamagedScoreFile, AQuoteInsideAQuotedNameLeavesThatSlotAndTheRestIsRead)
{
    ScoreTable table;
    table.slot(1) = {"oud", 5, 1};
    readScoreRecords("\"Jan \"de\" Bas\",3,1\r\n\"Bas\",4,1\r\n", table);
    EXPECT_EQ(table.slot(1), (ScoreEntry{"oud", 5, 1}));
    EXPECT_EQ(table.slot(2), (ScoreEntry{"Bas", 4, 1}));
}

TEST(DamagedScoreFile, NumbersBeyondSixteenAndThirtyTwoBitsAreKeptWhole)
{
    const std::string bytes =
        "\"a\",32768,65536\r\n\"b\",4294967296,-2147483649\r\n\"c\",-32769,1e300\r\n";
    ScoreTable table;
    readScoreRecords(bytes, table);
    EXPECT_EQ(table.slot(1), (ScoreEntry{"a", 32768, 65536}));
    EXPECT_EQ(table.slot(2), (ScoreEntry{"b", 4294967296.0, -2147483649.0}));
    EXPECT_EQ(table.slot(3), (ScoreEntry{"c", -32769, 1e300}));
    EXPECT_EQ(ScoreListLine(table, 2), "2. b                          4294967296    -2147483649");

    // Written and read again, nothing wraps or shrinks.
    ScoreTable again;
    readScoreRecords(scoreFileBytes(table), again);
    EXPECT_EQ(again, table);
}

TEST(DamagedTune, AnEmptyOrGarbageTuneFileLeavesTheMusicSilent)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const TempFolder temp;
    const fs::path& folder = temp.path();
    std::mt19937 random(7);
    std::string garbage(4096, '\0');
    for (char& c : garbage)
        c = static_cast<char>(random());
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
            std::ofstream(folder / name, std::ios::binary) << bytes;
            const auto start = std::chrono::steady_clock::now();
            player.setFile((folder / name).string());
            player.play();
            EXPECT_EQ(player.state(), MidiPlayer::State::Stopped);
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
        }
    }
}
