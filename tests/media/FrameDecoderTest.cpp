#include "media/ui/FrameDecoder.h"
#include "GifFiles.h"
#include "media/GifCutter.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

bool allPixels(const QImage& image, QRgb colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != colour)
                return false;
    return image.width() > 0 && image.height() > 0;
}

} // namespace

TEST(FrameDecoder, DecodesEachCutFrameToItsOwnRectangle)
{
    const GifCut cut = cutGifFrames(readBytes(fixture("three.gif")));
    ASSERT_EQ(cut.frames.size(), 3u);
    struct Expect {
        QRect rect;
        QRgb colour;
    };
    const Expect expected[] = {{{0, 0, 40, 30}, qRgb(255, 0, 0)},
                               {{12, 6, 10, 8}, qRgb(0, 0, 255)},
                               {{2, 20, 8, 4}, qRgb(0, 255, 0)}};
    for (std::size_t k = 0; k < 3; ++k) {
        const auto decoded = decodeFrame(cut.frames[k]);
        ASSERT_TRUE(decoded) << "frame " << k;
        EXPECT_EQ(decoded->screen, QSize(40, 30));
        EXPECT_EQ(decoded->rect, expected[k].rect) << "frame " << k;
        EXPECT_EQ(decoded->image.size(), expected[k].rect.size());
        EXPECT_TRUE(
            allPixels(decoded->image.convertToFormat(QImage::Format_RGB32), expected[k].colour))
            << "frame " << k;
    }
}

// Stacking the decoded frames as the mascot does gives the picture that Qt's own animation
// reader shows for every frame: the cut frames line up, for the shipped mascot and for files
// with a marker inside image data or extensions before the first image.
TEST(FrameDecoder, StackedFramesMatchTheAnimation)
{
    for (const std::string& path :
         {shippedMascot(), fixture("marker-in-data.gif"), fixture("extensions.gif")}) {
        const Bytes file = readBytes(path);
        const GifCut cut = cutGifFrames(file);
        QByteArray data(reinterpret_cast<const char*>(file.data()),
                        static_cast<qsizetype>(file.size()));
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        QImageReader animation(&buffer, "gif");
        ASSERT_EQ(animation.imageCount(), static_cast<int>(cut.frames.size())) << path;

        QImage stacked;
        for (std::size_t k = 0; k < cut.frames.size(); ++k) {
            const auto decoded = decodeFrame(cut.frames[k]);
            ASSERT_TRUE(decoded) << path << " frame " << k;
            if (k == 0) {
                stacked = QImage(decoded->screen, QImage::Format_ARGB32_Premultiplied);
                stacked.fill(Qt::transparent);
            }
            EXPECT_TRUE(QRect(QPoint(0, 0), decoded->screen).contains(decoded->rect))
                << path << " frame " << k;
            QPainter(&stacked).drawImage(decoded->rect.topLeft(), decoded->image);
            const QImage expected =
                animation.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
            ASSERT_EQ(expected.size(), stacked.size()) << path;
            EXPECT_TRUE(expected == stacked) << path << " frame " << k;
        }
    }
}

TEST(FrameDecoder, FileWithoutMarkerShowsTheWholePicture)
{
    // A 1x1 GIF with no graphic control extension: white, from a two-colour table.
    const Bytes file = {'G', 'I',  'F',  '8',  '9', 'a', 1, 0,    1,    0,    0x80, 0,
                        0,   0xFF, 0xFF, 0xFF, 0,   0,   0, 0x2C, 0,    0,    0,    0,
                        1,   0,    1,    0,    0,   2,   2, 0x44, 0x01, 0x00, 0x3B};
    const GifCut cut = cutGifFrames(file);
    ASSERT_EQ(cut.frames.size(), 1u);
    const auto decoded = decodeFrame(cut.frames[0]);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->rect, QRect(0, 0, 1, 1));
    EXPECT_EQ(decoded->image.pixel(0, 0), qRgb(255, 255, 255));
}

TEST(FrameDecoder, RefusesAHugeLogicalScreenAndBrokenStreams)
{
    const GifCut huge = cutGifFrames(readBytes(fixture("huge.gif")));
    ASSERT_EQ(huge.frames.size(), 1u);
    EXPECT_FALSE(decodeFrame(huge.frames[0]));

    CutFrame tiny;
    tiny.head =
        std::make_shared<const std::vector<std::uint8_t>>(std::vector<std::uint8_t>{'G', 'I', 'F'});
    EXPECT_FALSE(decodeFrame(tiny));

    // A descriptor of 60000 x 60000 pixels on a small screen.
    CutFrame wide = cutGifFrames(readBytes(fixture("three.gif"))).frames[1];
    for (std::size_t at : {12, 14}) {
        wide.section[at] = 0x60;
        wide.section[at + 1] = 0xEA;
    }
    EXPECT_FALSE(decodeFrame(wide));

    // No control block, so no descriptor known before decoding: an empty screen, which the
    // decoder takes from the image, hides one of 3000 x 3000 pixels (36 MB, which Qt's own
    // limit lets through).
    const Bytes hidden = {'G',  'I',  'F',  '8',  '9',  'a',  0,    0,    0,    0,    0x80, 0,
                          0,    0,    0,    0,    0xFF, 0xFF, 0xFF, 0x2C, 0,    0,    0,    0,
                          0xB8, 0x0B, 0xB8, 0x0B, 0,    2,    2,    0x44, 0x01, 0x00, 0x3B};
    const GifCut cut = cutGifFrames(hidden);
    ASSERT_EQ(cut.frames.size(), 1u);
    EXPECT_EQ(decodedPixels(cut.frames[0]), 0);
    EXPECT_FALSE(decodeFrame(cut.frames[0]));
}
