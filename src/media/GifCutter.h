#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// One frame cut out of an animated GIF: a single-image GIF stream made of the file's head and
// the frame's section, which the picture loader decodes as it is (no trailer is added).
struct CutFrame {
    std::vector<std::uint8_t> bytes; // head followed by the section
    std::size_t sectionStart = 0;    // offset of the section's 0xF9 within bytes
    std::int32_t delayMs = 0;        // hundredths of a second from the file, times 10
    int left = 0;                    // pixels; the first frame's offset is never read, so 0
    int top = 0;
};

struct GifCut {
    std::vector<CutFrame> frames;
    // The frame after the last one in `frames` has a section too short to hold the bytes that
    // are read from it (5 for the first frame, 12 for the others); the cut stops there.
    bool sectionTooShort = false;
};

// Cuts a GIF file by a plain search for the bytes 00 21 F9 (a block terminator before a graphic
// control extension). The head runs up to and including the 00 21 of the first such marker;
// each section runs from a marker's F9 to the 21 of the next one, the last one up to two bytes
// before the end of the file. The GIF block structure is deliberately not parsed, so a marker
// inside image data starts a frame just the same.
GifCut cutGifFrames(std::span<const std::uint8_t> file);
