#pragma once

#include "platform/Rgb.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace help {

// Reads the help text afresh; nothing when it cannot be read.
using HelpTextLoader = std::function<std::optional<std::vector<std::string>>()>;

struct DrawnLine {
    int index = 0; // 1-based line of the text
    int top = 0;   // pixels from the top of the panel
    Rgb colour;

    friend bool operator==(const DrawnLine&, const DrawnLine&) = default;
};

// What one tick puts on the panel.
struct HelpFrame {
    // False in the tick that ends a pass: the reload has cleared the buffer to black.
    bool gradient = true;
    // Only the lines that can touch the panel, in drawing order.
    std::vector<DrawnLine> lines;
    // The pass ended in this tick; the window goes back to its place.
    bool passEnded = false;
};

// The endless upward scroll of the help text: one pixel per tick, colours by height, and a
// reload of the text once the last line has left the top.
class HelpScroll {
public:
    // panelHeight: inner height of the panel in pixels. lineExtent: how far below its top a
    // line can paint, so that lines off the panel are left out of a frame.
    HelpScroll(HelpTextLoader loader, int panelHeight, int lineExtent);

    // The steps of the first showing. When the text cannot be read the panel keeps the bare
    // gradient and the close button shows at once; an empty text scrolls nothing, for good.
    void load();
    HelpFrame tick();

    int scrollOffset() const { return m_scrollOffset; }
    int lineCount() const { return m_lineCount; }
    // Line `index` (1-based) of the text as last read.
    const std::string& line(int index) const;
    bool timerRunning() const { return m_timerRunning; }
    bool closeVisible() const { return m_closeVisible; }
    int passesEnded() const { return m_passesEnded; }

private:
    // Reads the text and restarts the scroll; false, with the scroll left as it was, when the
    // text cannot be read.
    bool reload();
    bool touchesPanel(int top) const;

    HelpTextLoader m_loader;
    int m_panelHeight;
    int m_lineExtent;
    std::vector<std::string> m_lines;
    int m_lineCount = 0;
    int m_scrollOffset = 0;
    bool m_timerRunning = false;
    bool m_closeVisible = false;
    int m_passesEnded = 0;
};

} // namespace help
