#include "media/GifCutter.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>

namespace {

constexpr std::array<std::uint8_t, 3> kMarker{0x00, 0x21, 0xF9};

// Offset of the first marker at or after `from`, or -1.
std::ptrdiff_t findMarker(std::span<const std::uint8_t> file, std::ptrdiff_t from)
{
    const auto size = static_cast<std::ptrdiff_t>(file.size());
    if (from >= size)
        return -1;
    const auto found = std::search(file.begin() + from, file.end(), kMarker.begin(), kMarker.end());
    return found == file.end() ? -1 : std::distance(file.begin(), found);
}

// Offsets of the 21 of every graphic control extension, as the byte search finds them.
std::vector<std::ptrdiff_t> searchControlBlocks(std::span<const std::uint8_t> file)
{
    std::vector<std::ptrdiff_t> found;
    for (std::ptrdiff_t m = findMarker(file, 0); m >= 0; m = findMarker(file, m + 3))
        found.push_back(m + 1);
    return found;
}

// Offsets of the 21 of every graphic control extension, found by walking the blocks of a GIF:
// header, colour tables, extensions and images with their sub-blocks. Nothing for a file that
// is not a GIF or holds a block no GIF has; a file cut short keeps what was found before.
std::optional<std::vector<std::ptrdiff_t>> walkControlBlocks(std::span<const std::uint8_t> file)
{
    const std::size_t size = file.size();
    if (size < 13 || file[0] != 'G' || file[1] != 'I' || file[2] != 'F' || file[3] != '8' ||
        (file[4] != '7' && file[4] != '9') || file[5] != 'a')
        return std::nullopt;
    const auto colourTable = [](std::uint8_t flags) -> std::size_t {
        return (flags & 0x80) ? 3u << ((flags & 7) + 1) : 0;
    };
    const auto skipSubBlocks = [&](std::size_t at) {
        while (at < size && file[at] != 0)
            at += 1u + file[at];
        return at + 1;
    };

    std::vector<std::ptrdiff_t> found;
    std::size_t at = 13 + colourTable(file[10]);
    while (at < size) {
        const std::uint8_t kind = file[at];
        if (kind == 0x3B)
            break;
        if (kind == 0x21) {
            if (at + 1 < size && file[at + 1] == 0xF9)
                found.push_back(static_cast<std::ptrdiff_t>(at));
            at = skipSubBlocks(at + 2);
        } else if (kind == 0x2C) {
            if (at + 9 >= size)
                break;
            at += 10 + colourTable(file[at + 9]);
            at = skipSubBlocks(at + 1); // after the LZW minimum code size
        } else {
            return std::nullopt;
        }
    }
    return found;
}

int littleEndian(std::span<const std::uint8_t> section, std::size_t at)
{
    return section[at + 1] * 256 + section[at];
}

using SharedHead = std::shared_ptr<const std::vector<std::uint8_t>>;

// Builds frame number `number` (from 1) from `section`; false when the section is too short.
bool addFrame(GifCut& cut, const SharedHead& head, std::span<const std::uint8_t> section,
              int number)
{
    const std::size_t needed = number >= 2 ? 12 : 5;
    if (section.size() < needed) {
        cut.sectionTooShort = true;
        return false;
    }
    CutFrame frame;
    frame.head = head;
    frame.section.assign(section.begin(), section.end());
    frame.delayMs = static_cast<std::int32_t>(littleEndian(section, 3)) * 10;
    if (number >= 2) {
        frame.left = littleEndian(section, 8);
        frame.top = littleEndian(section, 10);
    }
    cut.frames.push_back(std::move(frame));
    return true;
}

// Cuts at the graphic control extensions whose 21 stands at the given offsets.
GifCut cutAt(std::span<const std::uint8_t> file, const std::vector<std::ptrdiff_t>& controls)
{
    GifCut cut;
    const auto size = static_cast<std::ptrdiff_t>(file.size());
    // Without a control block the head is the first byte alone (none at all for an empty file).
    const std::ptrdiff_t first = controls.empty() ? -1 : controls.front() - 1;
    const auto headBytes = file.first(static_cast<std::size_t>(std::min(first + 2, size)));
    const auto head =
        std::make_shared<const std::vector<std::uint8_t>>(headBytes.begin(), headBytes.end());
    std::ptrdiff_t s = first + 2; // the F9 of the current frame's control block
    int number = 0;
    for (std::size_t next = 1; next <= controls.size(); ++next) {
        ++number;
        if (next == controls.size())
            break;
        const std::ptrdiff_t end = controls[next] + 1; // up to and including the next 21
        const auto section =
            file.subspan(static_cast<std::size_t>(s), static_cast<std::size_t>(end - s));
        if (!addFrame(cut, head, section, number))
            return cut;
        s = end;
    }
    if (controls.empty())
        number = 1;
    if (s + 2 < size) {
        const auto section =
            file.subspan(static_cast<std::size_t>(s), static_cast<std::size_t>(size - s - 2));
        addFrame(cut, head, section, number);
    }
    return cut;
}

} // namespace

std::vector<std::uint8_t> CutFrame::bytes() const
{
    std::vector<std::uint8_t> out;
    out.reserve(sectionStart() + section.size());
    if (head)
        out.insert(out.end(), head->begin(), head->end());
    out.insert(out.end(), section.begin(), section.end());
    return out;
}

GifCut cutGifFrames(std::span<const std::uint8_t> file)
{
    if (auto walked = walkControlBlocks(file))
        return cutAt(file, *walked);
    return cutAt(file, searchControlBlocks(file));
}

GifCut cutGifFramesBySearch(std::span<const std::uint8_t> file)
{
    return cutAt(file, searchControlBlocks(file));
}
