// A mascot file that is small on disk but declares a large picture for every one of many frames
// must not take the program's memory or time with it.
#include "media/ui/MascotView.h"
#include "support/ScriptedDialogs.h"

#include <QElapsedTimer>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

void putWord(std::string& out, int value)
{
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

// A GIF whose logical screen and every one of `frames` images are side x side pixels, each
// image made of a three-byte LZW stream (one pixel, the decoder fills the rest).
std::string bigFramesGif(int side, int frames)
{
    std::string gif = "GIF89a";
    putWord(gif, side);
    putWord(gif, side);
    gif += std::string("\x80\x00\x00", 3);             // global table of two colours
    gif += std::string("\xFF\x00\x00\x00\x00\x00", 6); // red, black
    for (int k = 0; k < frames; ++k) {
        gif += std::string("\x21\xF9\x04\x00\x0A\x00\x00\x00", 8); // 100 ms
        gif += '\x2C';
        putWord(gif, 0);
        putWord(gif, 0);
        putWord(gif, side);
        putWord(gif, side);
        gif += '\x00';
        gif += std::string("\x02\x02\x44\x01\x00", 5);
    }
    return gif + '\x3B';
}

long residentKb()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    long value = 0;
    while (status >> key) {
        if (key == "VmRSS:") {
            status >> value;
            return value;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

// What loading the GIF as the mascot cost and left.
struct MeasuredLoad {
    long grownKb = 0;
    qint64 ms = 0;
    std::vector<ScriptedDialogs::Shown> boxes;
    std::size_t elements = 0;
    bool timerEnabled = false;
    bool stillShown = false; // element 0 shows, its red first pixel at the top left
};

MeasuredLoad loadAsMascot(const std::string& gif, const std::string& name)
{
    const auto dir = std::filesystem::temp_directory_path() /
                     ("zommel-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "beertje1.gif").string();
    std::ofstream(path, std::ios::binary)
        .write(gif.data(), static_cast<std::streamsize>(gif.size()));

    ScriptedDialogs dialogs;
    QWidget screen;
    auto* view = new MascotView(dialogs, &screen);
    view->setGeometry(104, 312, 139, 170);
    const long before = residentKb();
    QElapsedTimer clock;
    clock.start();
    view->loadAnimation(path);
    MeasuredLoad load;
    load.ms = clock.elapsed();
    load.grownKb = residentKb() - before;
    std::filesystem::remove_all(dir);
    load.boxes = dialogs.shown;
    load.elements = view->cycle().elements().size();
    load.timerEnabled = view->cycle().timerEnabled();
    const QImage drawn = view->grab().toImage();
    load.stillShown = !view->cycle().elements().empty() && view->cycle().elements()[0].visible &&
                      drawn.pixelColor(0, 0) == QColor(255, 0, 0);
    return load;
}

} // namespace

TEST(MascotMemory, ManyLargeFramesAreRefusedBeforeTheyFillTheMemory)
{
    // Some 600 bytes on disk; 64 MB of pixels for each of the 40 frames once decoded.
    const MeasuredLoad load = loadAsMascot(bigFramesGif(4096, 40), "bigframes");
    EXPECT_LT(load.grownKb, 400 * 1024) << "kB more after the load";
    // Memory is the measure; the time only catches a load that decodes on and on (it took
    // 18 s unguarded on an idle machine, and a guarded load takes seconds on a busy one).
    EXPECT_LT(load.ms, 60000) << "ms for the load";
    ASSERT_EQ(load.boxes.size(), 1u);
    EXPECT_EQ(load.boxes[0].text, "Bestand niet gevonden.");
    EXPECT_FALSE(load.timerEnabled);
}

// A sound mascot of 3000 frames of 32 x 32 decodes to three times what a mascot may hold: the
// child sees its first frame standing still, and no box.
TEST(MascotMemory, ThousandsOfSoundFramesOverTheBudgetShowTheStillPictureAndSayNothing)
{
    const MeasuredLoad load = loadAsMascot(bigFramesGif(32, 3000), "overbudget");
    EXPECT_TRUE(load.boxes.empty()) << load.boxes.front().text;
    EXPECT_EQ(load.elements, 1u);
    EXPECT_FALSE(load.timerEnabled);
    EXPECT_TRUE(load.stillShown);
}

TEST(MascotMemory, AFewLargeFramesStillLoad)
{
    // Three frames of 576 x 576: together just under what one file may decode to.
    const MeasuredLoad load = loadAsMascot(bigFramesGif(576, 3), "fewframes");
    EXPECT_TRUE(load.boxes.empty());
    EXPECT_EQ(load.elements, 3u);
    EXPECT_TRUE(load.timerEnabled);
}

namespace {

// A valid GIF of some 1 MB: a long comment before the first frame, then `frames` frames of one
// pixel each.
std::string longHeadGif(int frames)
{
    std::string gif = "GIF89a";
    putWord(gif, 32);
    putWord(gif, 32);
    gif += std::string("\x80\x00\x00", 3);
    gif += std::string("\xFF\x00\x00\x00\x00\xFF", 6); // red, blue
    gif += std::string("\x21\xFE", 2);                 // a comment of 4000 blocks of 255 bytes
    for (int block = 0; block < 4000; ++block)
        gif += '\xFF' + std::string(255, 'z');
    gif += '\x00';
    for (int k = 0; k < frames; ++k) {
        gif += std::string("\x21\xF9\x04\x00\x02\x00\x00\x00", 8); // 20 ms
        gif += '\x2C';
        putWord(gif, k % 32);
        putWord(gif, (k / 32) % 32);
        putWord(gif, 1);
        putWord(gif, 1);
        gif += '\x00';
        gif += std::string("\x02\x02\x44\x01\x00", 5);
    }
    return gif + '\x3B';
}

} // namespace

TEST(MascotMemory, ALongHeadIsNotCopiedIntoEachOfThousandsOfFrames)
{
    const std::string gif = longHeadGif(3000);
    ASSERT_GT(gif.size(), 1000000u);
    const MeasuredLoad load = loadAsMascot(gif, "longhead");
    // Copied, the head alone took 3 GB; shared, the file is held once.
    EXPECT_LT(load.grownKb, 200 * 1024) << "kB more after the load";
    EXPECT_LT(load.ms, 20000) << "ms for the load";
    EXPECT_TRUE(load.boxes.empty());
    EXPECT_EQ(load.elements, 3000u);
    EXPECT_TRUE(load.timerEnabled);
}
