#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

// One frame cut out of an animated GIF: a single-image GIF stream made of the file's head and
// the frame's section, which the picture loader decodes as it is (no trailer is added). Every
// frame of a cut shares one head: a file whose head is large (a long comment) and that has
// many frames must not hold the head once per frame.
struct CutFrame {
    std::shared_ptr<const std::vector<std::uint8_t>> head;
    std::vector<std::uint8_t> section; // from the frame's 0xF9
    std::int32_t delayMs = 0;          // hundredths of a second from the file, times 10
    int left = 0;                      // pixels; the first frame's offset is never read, so 0
    int top = 0;

    // The head followed by the section.
    std::vector<std::uint8_t> bytes() const;
    // Offset of the section's 0xF9 within bytes().
    std::size_t sectionStart() const { return head ? head->size() : 0; }
};

struct GifCut {
    std::vector<CutFrame> frames;
    // The frame after the last one in `frames` has a section too short to hold the bytes that
    // are read from it (5 for the first frame, 12 for the others); the cut stops there.
    bool sectionTooShort = false;
};

// Cuts a GIF file into frames at its graphic control extensions (21 F9), found by walking the
// file's blocks. The head runs up to and including the 21 of the first one; each section runs
// from a control block's F9 to the 21 of the next one, the last one up to two bytes before the
// end of the file. A file that is not a well-formed GIF is cut by the plain search instead.
GifCut cutGifFrames(std::span<const std::uint8_t> file);

// The same cut at every 00 21 F9 in the file, block structure or not: a marker inside image
// data starts a frame just the same.
GifCut cutGifFramesBySearch(std::span<const std::uint8_t> file);
