#include "media/GifCutter.h"
#include "GifFiles.h"

#include <gtest/gtest.h>

namespace {

Bytes slice(const Bytes& b, std::size_t from, std::size_t to) // inclusive
{
    return Bytes(b.begin() + static_cast<std::ptrdiff_t>(from),
                 b.begin() + static_cast<std::ptrdiff_t>(to) + 1);
}

Bytes join(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

void putMarker(Bytes& b, std::size_t at)
{
    b[at] = 0x00;
    b[at + 1] = 0x21;
    b[at + 2] = 0xF9;
}

} // namespace

// L = 1000 with markers at 120, 400 and 700.
TEST(GifCutter, CutsTheWorkedExample)
{
    Bytes b(1000, 0x11);
    for (std::size_t i = 0; i < b.size(); ++i)
        b[i] = static_cast<std::uint8_t>(0x30 + i % 7); // no 00 anywhere but in markers
    putMarker(b, 120);
    putMarker(b, 400);
    putMarker(b, 700);
    b[125] = 0x05;
    b[126] = 0x00; // frame 1: 50 ms
    b[405] = 0x2C;
    b[406] = 0x01; // frame 2: 300 hundredths
    b[410] = 0x03;
    b[411] = 0x01;
    b[412] = 0x07;
    b[413] = 0x00; // left 259, top 7
    b[705] = 0xFF;
    b[706] = 0xFF; // frame 3: the largest delay the file holds

    const GifCut cut = cutGifFrames(b);
    ASSERT_EQ(cut.frames.size(), 3u);
    EXPECT_FALSE(cut.sectionTooShort);
    const Bytes head = slice(b, 0, 121);

    EXPECT_EQ(cut.frames[0].bytes(), slice(b, 0, 401));
    EXPECT_EQ(cut.frames[0].sectionStart(), 122u);
    EXPECT_EQ(cut.frames[0].delayMs, 50);
    EXPECT_EQ(cut.frames[0].left, 0); // the first frame's offset is never read
    EXPECT_EQ(cut.frames[0].top, 0);

    EXPECT_EQ(cut.frames[1].bytes(), join(head, slice(b, 402, 701)));
    EXPECT_EQ(cut.frames[1].sectionStart(), 122u);
    EXPECT_EQ(cut.frames[1].delayMs, 3000);
    EXPECT_EQ(cut.frames[1].left, 259);
    EXPECT_EQ(cut.frames[1].top, 7);

    EXPECT_EQ(cut.frames[2].bytes(), join(head, slice(b, 702, 997)));
    EXPECT_EQ(cut.frames[2].bytes().size() - head.size(), 296u);
    EXPECT_EQ(cut.frames[2].delayMs, 655350);
}

TEST(GifCutter, WithoutMarkerTheWholeFileLessTwoBytesIsOneFrame)
{
    Bytes b = {'G',  'I',  'F',  '8',  '7',  'a',  0x10, 0x00,
               0x08, 0x00, 0x3B, 0x01, 0x02, 0x03, 0x00, 0x3B};
    const GifCut cut = cutGifFrames(b);
    ASSERT_EQ(cut.frames.size(), 1u);
    EXPECT_EQ(cut.frames[0].bytes(), slice(b, 0, b.size() - 3));
    EXPECT_EQ(cut.frames[0].sectionStart(), 1u);
    EXPECT_EQ(cut.frames[0].delayMs, ('a' * 256 + '7') * 10); // bytes 4 and 5 of the signature
}

TEST(GifCutter, ExtensionNotAfterZeroDoesNotStartAFrame)
{
    // The first 21 F9 follows a colour table ending in 7F: the head runs on to the next marker.
    Bytes b(60, 0x44);
    b[20] = 0x7F;
    b[21] = 0x21;
    b[22] = 0xF9;
    b[25] = 0x09;
    b[45] = 0x00;
    putMarker(b, 40);
    b[46] = 0x02;
    const GifCut cut = cutGifFrames(b);
    ASSERT_EQ(cut.frames.size(), 1u);
    EXPECT_EQ(cut.frames[0].bytes(), slice(b, 0, 57));
    EXPECT_EQ(cut.frames[0].sectionStart(), 42u);
    EXPECT_EQ(cut.frames[0].delayMs, 2 * 256 * 10);
}

TEST(GifCutter, OutsideAGifEveryMarkerStartsAFrame)
{
    Bytes b(80, 0x55);
    putMarker(b, 10);
    putMarker(b, 50); // stands for LZW data that happens to hold 00 21 F9
    const GifCut cut = cutGifFrames(b);
    ASSERT_EQ(cut.frames.size(), 2u);
    EXPECT_EQ(cut.frames[0].bytes(), slice(b, 0, 51));
    EXPECT_EQ(cut.frames[1].bytes(), join(slice(b, 0, 11), slice(b, 52, 77)));
}

TEST(GifCutter, ShortFilesAndShortSections)
{
    struct Case {
        const char* what;
        Bytes file;
        std::size_t frames;
        bool tooShort;
    };
    const Bytes m = {0x00, 0x21, 0xF9};
    const std::vector<Case> cases = {
        {"empty file", {}, 0, false},
        {"one byte", {0x47}, 0, false},
        {"two bytes", {0x47, 0x49}, 0, false},
        {"three bytes without marker", {0x47, 0x49, 0x46}, 0, false},
        {"four bytes without marker: a 1-byte section", {0x47, 0x49, 0x46, 0x38}, 0, true},
        {"eight bytes without marker: a 5-byte section", {1, 2, 3, 4, 5, 6, 7, 8}, 1, false},
        {"file ends with a marker", join({1, 2}, m), 0, false},
        {"first section 4 bytes", join(join({1, 2}, m), {1, 2, 3, 4, 5}), 0, true},
        {"first section 5 bytes", join(join({1, 2}, m), {1, 2, 3, 4, 5, 6}), 1, false},
        {"second section 11 bytes",
         join(join(join({1}, m), {1, 2, 3, 4, 5, 6}), join(m, Bytes(12, 9))), 1, true},
        {"second section 12 bytes",
         join(join(join({1}, m), {1, 2, 3, 4, 5, 6}), join(m, Bytes(13, 9))), 2, false},
    };
    for (const auto& c : cases) {
        const GifCut cut = cutGifFrames(c.file);
        EXPECT_EQ(cut.frames.size(), c.frames) << c.what;
        EXPECT_EQ(cut.sectionTooShort, c.tooShort) << c.what;
    }
}

// Real files: one frame per image, with the delay and the offset the blocks give.
TEST(GifCutter, RealFilesGiveOneFramePerImage)
{
    for (const std::string& path :
         {fixture("three.gif"), fixture("huge.gif"), fixture("hundred.gif"),
          fixture("marker-in-data.gif"), fixture("extensions.gif"), shippedMascot()}) {
        const Bytes file = readBytes(path);
        const auto images = walkGif(file);
        const GifCut cut = cutGifFrames(file);
        ASSERT_EQ(cut.frames.size(), images.size()) << path;
        EXPECT_FALSE(cut.sectionTooShort) << path;
        for (std::size_t k = 0; k < images.size(); ++k) {
            EXPECT_EQ(cut.frames[k].delayMs, images[k].delayMs) << path << " frame " << k;
            if (k >= 1) {
                EXPECT_EQ(cut.frames[k].left, images[k].left) << path << " frame " << k;
                EXPECT_EQ(cut.frames[k].top, images[k].top) << path << " frame " << k;
            }
        }
    }
    const auto three = walkGif(readBytes(fixture("three.gif")));
    ASSERT_EQ(three.size(), 3u);
    EXPECT_EQ(three[1].delayMs, 200);
    EXPECT_EQ(three[2].left, 2);
    EXPECT_GE(walkGif(readBytes(shippedMascot())).size(), 8u);
}

// Files in which every control block follows a 00 and no marker hides in the data are cut
// exactly as the plain search cuts them.
TEST(GifCutter, WalkingCutsWellBehavedFilesAsTheSearchDid)
{
    for (const std::string& path :
         {fixture("three.gif"), fixture("huge.gif"), fixture("hundred.gif"), shippedMascot()}) {
        const Bytes file = readBytes(path);
        const GifCut walked = cutGifFrames(file);
        const GifCut searched = cutGifFramesBySearch(file);
        ASSERT_EQ(walked.frames.size(), searched.frames.size()) << path;
        EXPECT_EQ(walked.sectionTooShort, searched.sectionTooShort) << path;
        for (std::size_t k = 0; k < walked.frames.size(); ++k) {
            EXPECT_EQ(walked.frames[k].bytes(), searched.frames[k].bytes())
                << path << " frame " << k;
            EXPECT_EQ(walked.frames[k].sectionStart(), searched.frames[k].sectionStart())
                << path << " frame " << k;
            EXPECT_EQ(walked.frames[k].delayMs, searched.frames[k].delayMs)
                << path << " frame " << k;
        }
    }
}

// The files the plain search cut wrongly: a marker inside image data, and a first control block
// straight after a colour table that does not end in 00, with extensions before the first image.
TEST(GifCutter, MarkersInImageDataAndExtensionsBeforeTheFirstFrameDoNotMislead)
{
    struct Case {
        const char* name;
        std::size_t images;
        std::size_t searchFrames; // what the plain search made of it
    };
    for (const Case& c : {Case{"marker-in-data.gif", 4, 5}, Case{"extensions.gif", 3, 2}}) {
        const Bytes file = readBytes(fixture(c.name));
        ASSERT_EQ(walkGif(file).size(), c.images) << c.name;
        EXPECT_EQ(cutGifFramesBySearch(file).frames.size(), c.searchFrames) << c.name;
        const GifCut cut = cutGifFrames(file);
        ASSERT_EQ(cut.frames.size(), c.images) << c.name;
        for (const CutFrame& frame : cut.frames)
            EXPECT_EQ(frame.bytes()[frame.sectionStart()], 0xF9) << c.name;
    }
    // A GIF cut short in its last image keeps the frames before it.
    Bytes shortened = readBytes(fixture("marker-in-data.gif"));
    shortened.resize(shortened.size() - 300);
    EXPECT_EQ(cutGifFrames(shortened).frames.size(), 4u);
}
