#include "media/ui/FrameDecoder.h"

#include "media/GifCutter.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include <span>

namespace {

int word(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return bytes[at + 1] * 256 + bytes[at];
}

void setWord(std::vector<std::uint8_t>& bytes, std::size_t at, int value)
{
    bytes[at] = static_cast<std::uint8_t>(value & 0xFF);
    bytes[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

// The frame's image descriptor (left, top, width, height), where a section cut at a real
// graphic control extension has it: at 8..15, right after the 2C at 7. A file without any
// marker, or a marker found inside image data, gives no such descriptor.
std::optional<QRect> descriptorOf(const CutFrame& frame)
{
    const auto& s = frame.section;
    if (s.size() < 16 || s[0] != 0xF9 || s[7] != 0x2C)
        return std::nullopt;
    return QRect(word(s, 8), word(s, 10), word(s, 12), word(s, 14));
}

// The head as far as decoding one picture needs it: the header, the logical screen and the
// global colour table, and the 21 that opens the frame's control block. Extensions before the
// first frame (a loop count, a comment of any length) change no decoded picture and are left
// out, so that a long head costs nothing per frame. A head not laid out that way is kept
// whole: it may hold a picture of its own, which the decoder then shows.
std::vector<std::uint8_t> decodingHead(const std::vector<std::uint8_t>& head)
{
    const std::size_t size = head.size();
    if (size < 14 || head[0] != 'G' || head[1] != 'I' || head[2] != 'F' || head.back() != 0x21)
        return head;
    const std::size_t tables = (head[10] & 0x80) ? 3u << ((head[10] & 7) + 1) : 0;
    const std::size_t keep = 13 + tables;
    std::size_t at = keep;
    while (at < size - 1) {
        if (head[at] != 0x21)
            return head;
        at += 2;
        while (at < size && head[at] != 0)
            at += 1u + head[at];
        ++at;
    }
    if (at != size - 1)
        return head;
    std::vector<std::uint8_t> out(head.begin(), head.begin() + static_cast<std::ptrdiff_t>(keep));
    out.push_back(0x21);
    return out;
}

// The logical screen at bytes 6..9 of the stream, which a file without any marker has in its
// section; nothing when the stream is shorter.
std::optional<QSize> screenOf(const CutFrame& frame)
{
    const std::size_t headSize = frame.sectionStart();
    const auto at = [&](std::size_t i) {
        return i < headSize ? (*frame.head)[i] : frame.section[i - headSize];
    };
    if (headSize + frame.section.size() < 10)
        return std::nullopt;
    return QSize(at(7) * 256 + at(6), at(9) * 256 + at(8));
}

// Qt's decoder draws the picture its stream's first image descriptor asks for, whatever the
// logical screen says, up to its own limit of 128 MB: while a frame is decoded, that limit is
// the one picture of kMaxDecodedPixels a mascot may have (frames are decoded on the screen's
// thread only, so no other reading meets it).
class DecoderAllocationLimit {
public:
    DecoderAllocationLimit() : m_before(QImageReader::allocationLimit())
    {
        QImageReader::setAllocationLimit(int((kMaxDecodedPixels * 4 + (1 << 20) - 1) >> 20));
    }
    ~DecoderAllocationLimit() { QImageReader::setAllocationLimit(m_before); }
    DecoderAllocationLimit(const DecoderAllocationLimit&) = delete;
    DecoderAllocationLimit& operator=(const DecoderAllocationLimit&) = delete;

private:
    int m_before;
};

} // namespace

qint64 decodedPixels(const CutFrame& frame)
{
    if (const auto rect = descriptorOf(frame))
        return qint64(rect->width()) * rect->height();
    const auto screen = screenOf(frame);
    return screen ? qint64(screen->width()) * screen->height() : 0;
}

std::optional<DecodedFrame> decodeFrame(const CutFrame& frame)
{
    const auto logical = screenOf(frame);
    if (!logical)
        return std::nullopt;
    const QSize screen = *logical;
    if (qint64(screen.width()) * screen.height() > kMaxDecodedPixels)
        return std::nullopt;
    const std::optional<QRect> rect = descriptorOf(frame);
    if (rect && (rect->isEmpty() || qint64(rect->width()) * rect->height() > kMaxDecodedPixels))
        return std::nullopt;

    // With a descriptor, the decoder is given a logical screen of exactly the frame's size
    // with the frame at its corner: it draws the frame alone, and no canvas of the file's
    // whole screen is cleared and copied for every frame.
    std::vector<std::uint8_t> stream;
    std::vector<std::uint8_t> head =
        frame.head ? decodingHead(*frame.head) : std::vector<std::uint8_t>();
    std::vector<std::uint8_t> section = frame.section;
    // A head too short to hold the logical screen (a marker near the start of a file that is
    // no GIF) is decoded as it is.
    const bool ownCanvas = rect && head.size() >= 10;
    if (ownCanvas) {
        setWord(head, 6, rect->width());
        setWord(head, 8, rect->height());
        setWord(section, 8, 0);
        setWord(section, 10, 0);
    }
    stream.reserve(head.size() + section.size());
    stream.insert(stream.end(), head.begin(), head.end());
    stream.insert(stream.end(), section.begin(), section.end());

    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(stream.data()),
                                              static_cast<qsizetype>(stream.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "gif");
    QImage canvas;
    {
        const DecoderAllocationLimit limit;
        if (!reader.read(&canvas) || canvas.isNull())
            return std::nullopt;
    }

    DecodedFrame decoded;
    decoded.drawnPixels = qint64(canvas.width()) * canvas.height();
    decoded.screen = screen.isEmpty() ? canvas.size() : screen;
    if (ownCanvas) {
        // A frame reaching past the logical screen is shown as far as the screen goes.
        const QRect shown =
            screen.isEmpty() ? *rect : (*rect & QRect(QPoint(0, 0), decoded.screen));
        if (shown.isEmpty())
            return std::nullopt;
        const QRect own = shown.translated(-rect->topLeft()) & canvas.rect();
        if (own.isEmpty())
            return std::nullopt;
        decoded.image = (own == canvas.rect() ? canvas : canvas.copy(own))
                            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        decoded.rect = own.translated(rect->topLeft());
    } else {
        const QRect shown = rect ? (*rect & canvas.rect()) : canvas.rect();
        if (shown.isEmpty())
            return std::nullopt;
        decoded.image = canvas.copy(shown).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        decoded.rect = shown;
    }
    return decoded;
}
