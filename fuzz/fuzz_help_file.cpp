// The help text on any bytes: split into lines, then scrolled through one whole pass as the
// help screen's timer does. No line may keep a CR, no more than 3000 lines, every line valid
// UTF-8 (the screen hands them to Qt as such), and the pass must end.
#include "help/HelpFile.h"
#include "help/HelpScroll.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

bool validUtf8(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        const int extra = b < 0x80           ? 0
                          : (b >> 5) == 0x6  ? 1
                          : (b >> 4) == 0xE  ? 2
                          : (b >> 3) == 0x1E ? 3
                                             : -1;
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size() + (extra == 0 ? 1 : 0))
            return false;
        for (int k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0xC0) != 0x80)
                return false;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

// The help panel's inner height and how far below its top a line paints, in pixels.
constexpr int kPanelHeight = 277;
constexpr int kLineExtent = 20;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> lines = splitHelpLines(bytes);
    if (lines.size() > static_cast<std::size_t>(kMaxHelpLines))
        std::abort();
    for (const std::string& line : lines)
        if (line.find('\r') != std::string::npos || !validUtf8(line))
            std::abort();

    help::HelpScroll scroll([&] { return std::optional(lines); }, kPanelHeight, kLineExtent);
    scroll.load();
    if (lines.empty())
        return 0; // an empty text never ends a pass, by design
    const int passLength = 18 * static_cast<int>(lines.size()) + kPanelHeight + 27;
    for (int tick = 0; tick <= passLength && scroll.passesEnded() == 0; ++tick) {
        const help::HelpFrame frame = scroll.tick();
        for (const help::DrawnLine& line : frame.lines)
            if (line.index < 1 || line.index > scroll.lineCount())
                std::abort();
    }
    if (scroll.passesEnded() != 1)
        std::abort();
    return 0;
}
