#include "media/ui/FrameDecoder.h"

#include "media/GifCutter.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

namespace {

// Far beyond any mascot; keeps a corrupt size from asking for gigabytes.
constexpr qint64 kMaxPixels = 4096LL * 4096LL;

int word(const std::vector<std::uint8_t>& bytes, std::size_t at)
{
    return bytes[at + 1] * 256 + bytes[at];
}

} // namespace

std::optional<DecodedFrame> decodeFrame(const CutFrame& frame)
{
    const auto& bytes = frame.bytes;
    // The logical screen lies at bytes 6..9 of the head, the image descriptor at 8..15 of the
    // section.
    if (bytes.size() < 10 || bytes.size() < frame.sectionStart + 16)
        return std::nullopt;
    const QSize screen(word(bytes, 6), word(bytes, 8));
    const std::size_t d = frame.sectionStart + 8;
    const QRect rect(word(bytes, d), word(bytes, d + 2), word(bytes, d + 4), word(bytes, d + 6));
    if (qint64(screen.width()) * screen.height() > kMaxPixels || qint64(rect.width()) * rect.height() > kMaxPixels
        || rect.isEmpty())
        return std::nullopt;

    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "gif");
    QImage canvas;
    if (!reader.read(&canvas) || canvas.isNull())
        return std::nullopt;
    // A frame reaching past the logical screen is shown as far as the decoder drew it.
    const QRect shown = rect & canvas.rect();
    if (shown.isEmpty())
        return std::nullopt;

    DecodedFrame decoded;
    decoded.image = canvas.copy(shown).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    decoded.rect = shown;
    decoded.screen = screen.isEmpty() ? canvas.size() : screen;
    return decoded;
}
