#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

#include <optional>

struct CutFrame;

// The most pixels one decoded picture may have, nine times what our mascot's twelve frames of
// some 140 x 170 decode to together (a 4K screen draws it from its vector frames): a corrupt
// size must not ask for gigabytes, nor a file of a few hundred bytes for a second of clearing
// and converting canvases. All frames of one file together are held to it as well.
inline constexpr qint64 kMaxDecodedPixels = 1024LL * 1024LL;

// A cut frame as the screen draws it: only the frame's own rectangle, because the decoder
// leaves the rest of the logical screen an undefined colour.
struct DecodedFrame {
    QImage image; // the frame's own rectangle, ARGB (transparent pixels stay transparent)
    QRect rect;   // left, top, width and height of its image descriptor, in GIF pixels
    QSize screen; // the logical screen of the file, in GIF pixels
    // The pixels the decoder drew to get there, known only afterwards: a stream whose descriptor
    // is not where a control block puts it may hide a larger picture behind a small screen.
    qint64 drawnPixels = 0;
};

// The pixels decoding the frame draws: its own rectangle, or the logical screen when its image
// descriptor is not where a control block puts it. Known before decoding.
qint64 decodedPixels(const CutFrame& frame);

// Decodes the single-image GIF stream of a cut frame in memory; nothing when it cannot be
// decoded, when its descriptor lies wholly outside the decoded picture or when it declares a size
// far beyond any mascot; the decoder is never let draw more than kMaxDecodedPixels. A section that
// holds no image descriptor where a graphic control extension would put it gives the whole decoded
// picture.
std::optional<DecodedFrame> decodeFrame(const CutFrame& frame);
