#include "media/ui/FrameDecoder.h"

#include "media/GifCutter.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

namespace {

int word(const std::vector<std::uint8_t>& bytes, std::size_t at)
{
    return bytes[at + 1] * 256 + bytes[at];
}

} // namespace

std::optional<DecodedFrame> decodeFrame(const CutFrame& frame)
{
    const auto& bytes = frame.bytes;
    // The logical screen lies at bytes 6..9 of the head.
    if (bytes.size() < 10)
        return std::nullopt;
    const QSize screen(word(bytes, 6), word(bytes, 8));
    if (qint64(screen.width()) * screen.height() > kMaxDecodedPixels)
        return std::nullopt;
    // A section cut at a real graphic control extension has the image descriptor at 8..15,
    // right after the 2C at 7. A file without any marker, or a marker found inside image data,
    // gives no such descriptor: the whole decoded picture is shown then.
    const std::size_t d = frame.sectionStart + 8;
    std::optional<QRect> rect;
    if (bytes.size() >= d + 8 && bytes[frame.sectionStart] == 0xF9 && bytes[d - 1] == 0x2C) {
        rect = QRect(word(bytes, d), word(bytes, d + 2), word(bytes, d + 4), word(bytes, d + 6));
        if (rect->isEmpty() || qint64(rect->width()) * rect->height() > kMaxDecodedPixels)
            return std::nullopt;
    }

    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "gif");
    QImage canvas;
    if (!reader.read(&canvas) || canvas.isNull())
        return std::nullopt;
    // A frame reaching past the logical screen is shown as far as the decoder drew it.
    const QRect shown = rect ? (*rect & canvas.rect()) : canvas.rect();
    if (shown.isEmpty())
        return std::nullopt;

    DecodedFrame decoded;
    decoded.image = canvas.copy(shown).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    decoded.rect = shown;
    decoded.screen = screen.isEmpty() ? canvas.size() : screen;
    return decoded;
}
