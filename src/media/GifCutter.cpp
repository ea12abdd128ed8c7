#include "media/GifCutter.h"

#include <algorithm>
#include <array>
#include <iterator>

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

int littleEndian(std::span<const std::uint8_t> section, std::size_t at)
{
    return section[at + 1] * 256 + section[at];
}

// Builds frame number `number` (from 1) from `section`; false when the section is too short.
bool addFrame(GifCut& cut, std::span<const std::uint8_t> head, std::span<const std::uint8_t> section,
              int number)
{
    const std::size_t needed = number >= 2 ? 12 : 5;
    if (section.size() < needed) {
        cut.sectionTooShort = true;
        return false;
    }
    CutFrame frame;
    frame.bytes.reserve(head.size() + section.size());
    frame.bytes.insert(frame.bytes.end(), head.begin(), head.end());
    frame.bytes.insert(frame.bytes.end(), section.begin(), section.end());
    frame.sectionStart = head.size();
    frame.delayMs = static_cast<std::int32_t>(littleEndian(section, 3)) * 10;
    if (number >= 2) {
        frame.left = littleEndian(section, 8);
        frame.top = littleEndian(section, 10);
    }
    cut.frames.push_back(std::move(frame));
    return true;
}

} // namespace

GifCut cutGifFrames(std::span<const std::uint8_t> file)
{
    GifCut cut;
    const auto size = static_cast<std::ptrdiff_t>(file.size());
    const std::ptrdiff_t first = findMarker(file, 0);
    // Without a marker the head is the first byte alone (none at all for an empty file).
    const auto head = file.first(static_cast<std::size_t>(std::min(first + 2, size)));
    std::ptrdiff_t s = first + 2; // the F9 of the current frame's marker
    int number = 0;
    for (;;) {
        ++number;
        const std::ptrdiff_t next = findMarker(file, s + 1);
        if (next < 0)
            break;
        const auto section = file.subspan(static_cast<std::size_t>(s), static_cast<std::size_t>(next - s + 2));
        if (!addFrame(cut, head, section, number))
            return cut;
        s = next + 2;
    }
    if (s + 2 < size) {
        const auto section = file.subspan(static_cast<std::size_t>(s), static_cast<std::size_t>(size - s - 2));
        addFrame(cut, head, section, number);
    }
    return cut;
}
