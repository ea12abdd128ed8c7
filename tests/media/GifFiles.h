#pragma once

// Helpers of the mascot tests: files read from disk, and an independent reading of a GIF's
// block structure to check the cut against.

#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

inline Bytes readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

inline std::string fixture(const std::string& name)
{
    return std::string(ZOMMEL_SOURCE_DIR) + "/tests/media/fixtures/" + name;
}

inline std::string shippedMascot()
{
    return std::string(ZOMMEL_RUNTIME_DIR) + "/Beeld/beertje1.gif";
}

// One image of a GIF as its blocks describe it.
struct GifImage {
    int delayMs = 0;
    int left = 0, top = 0, width = 0, height = 0;
};

// Walks the blocks of a well-formed GIF: header, colour tables, extensions, images, trailer.
inline std::vector<GifImage> walkGif(const Bytes& b)
{
    auto need = [&](std::size_t at) {
        if (at >= b.size())
            throw std::runtime_error("GIF ends early");
    };
    auto word = [&](std::size_t at) {
        need(at + 1);
        return b[at] | (b[at + 1] << 8);
    };
    auto skipSubBlocks = [&](std::size_t at) {
        for (;;) {
            need(at);
            const std::size_t n = b[at];
            at += 1 + n;
            if (n == 0)
                return at;
        }
    };
    std::vector<GifImage> images;
    need(12);
    std::size_t at = 13;
    if (b[10] & 0x80)
        at += 3u << ((b[10] & 7) + 1);
    int pendingDelay = 0;
    for (;;) {
        need(at);
        const std::uint8_t kind = b[at];
        if (kind == 0x3B)
            return images;
        if (kind == 0x21) {
            need(at + 1);
            if (b[at + 1] == 0xF9)
                pendingDelay = word(at + 4) * 10;
            at = skipSubBlocks(at + 2);
        } else if (kind == 0x2C) {
            GifImage image{pendingDelay, word(at + 1), word(at + 3), word(at + 5), word(at + 7)};
            need(at + 9);
            const std::uint8_t flags = b[at + 9];
            at += 10;
            if (flags & 0x80)
                at += 3u << ((flags & 7) + 1);
            at = skipSubBlocks(at + 1); // after the LZW minimum code size
            images.push_back(image);
            pendingDelay = 0;
        } else {
            throw std::runtime_error("unknown GIF block");
        }
    }
}
