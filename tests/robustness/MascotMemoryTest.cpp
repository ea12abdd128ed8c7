// A mascot file that is small on disk but declares a large picture for every one of many frames
// must not take the program's memory or time with it.
#include "media/ui/MascotView.h"
#include "support/ScriptedDialogs.h"

#include <QElapsedTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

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

} // namespace

TEST(MascotMemory, ManyLargeFramesAreRefusedBeforeTheyFillTheMemory)
{
    const auto dir =
        std::filesystem::temp_directory_path() / ("zommel-bigframes-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "beertje1.gif").string();
    // Some 600 bytes on disk; 64 MB of pixels for each of the 40 frames once decoded.
    const std::string gif = bigFramesGif(4096, 40);
    std::ofstream(path, std::ios::binary)
        .write(gif.data(), static_cast<std::streamsize>(gif.size()));

    ScriptedDialogs dialogs;
    QWidget screen;
    auto* view = new MascotView(dialogs, &screen);
    view->setGeometry(104, 312, 139, 170);
    const long before = residentKb();
    QElapsedTimer clock;
    clock.start();
    view->LoadAnimation(path);
    const qint64 took = clock.elapsed();
    const long grown = residentKb() - before;
    std::filesystem::remove_all(dir);

    EXPECT_LT(grown, 400 * 1024) << "kB more after the load";
    // Memory is the measure; the time only catches a load that decodes on and on (it took
    // 18 s unguarded on an idle machine, and a guarded load takes seconds on a busy one).
    EXPECT_LT(took, 60000) << "ms for the load";
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "Bestand niet gevonden.");
    EXPECT_FALSE(view->cycle().timerEnabled());
}

TEST(MascotMemory, AFewLargeFramesStillLoad)
{
    const auto dir =
        std::filesystem::temp_directory_path() / ("zommel-fewframes-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "beertje1.gif").string();
    const std::string gif = bigFramesGif(1024, 3);
    std::ofstream(path, std::ios::binary)
        .write(gif.data(), static_cast<std::streamsize>(gif.size()));

    ScriptedDialogs dialogs;
    QWidget screen;
    auto* view = new MascotView(dialogs, &screen);
    view->LoadAnimation(path);
    std::filesystem::remove_all(dir);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(view->cycle().elements().size(), 3u);
    EXPECT_TRUE(view->cycle().timerEnabled());
}
