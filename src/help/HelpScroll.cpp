#include "help/HelpScroll.h"

#include "help/HelpFile.h"
#include "help/HelpLayout.h"

#include <algorithm>

namespace help {

namespace {
int floorDiv(int a, int b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}
} // namespace

HelpScroll::HelpScroll(HelpTextLoader loader, int panelHeight, int lineExtent)
    : m_loader(std::move(loader)), m_panelHeight(panelHeight), m_lineExtent(lineExtent)
{
}

bool HelpScroll::reload()
{
    std::optional<std::vector<std::string>> text = m_loader ? m_loader() : std::nullopt;
    if (!text)
        return false;
    m_lines = std::move(*text);
    if (m_lines.size() > static_cast<std::size_t>(kMaxHelpLines))
        m_lines.resize(kMaxHelpLines);
    m_lineCount = static_cast<int>(m_lines.size());
    m_scrollOffset = m_panelHeight;
    m_timerRunning = true;
    m_closeVisible = false;
    return true;
}

void HelpScroll::load()
{
    if (reload())
        return;
    // Without its text the screen would have no way to close itself: it keeps the bare
    // gradient and offers "Sluiten" at once. An empty but readable text is different: it simply
    // never ends a pass.
    m_lines.clear();
    m_lineCount = 0;
    m_scrollOffset = m_panelHeight;
    m_timerRunning = true;
    m_closeVisible = true;
}

const std::string& HelpScroll::line(int index) const
{
    static const std::string none;
    if (index < 1 || index > static_cast<int>(m_lines.size()))
        return none;
    return m_lines[static_cast<std::size_t>(index - 1)];
}

bool HelpScroll::touchesPanel(int top) const
{
    return top > -m_lineExtent && top < m_panelHeight;
}

HelpFrame HelpScroll::tick()
{
    HelpFrame frame;
    const int count = m_lineCount;
    const int lastTop = lineTop(count, m_scrollOffset);

    if (count > 0 && lastTop < kPassEndAbove) {
        // Every line is above the top edge now, so nothing before the last one shows.
        frame.passEnded = true;
        frame.gradient = false;
        m_timerRunning = false;
        if (!reload()) {
            // The text is gone: the scroll stops where it is; only closing is left.
            m_lineCount = 0;
        }
        m_closeVisible = true;
        ++m_passesEnded;
        // The last line still lands in the cleared buffer, in the reset colour, where it stood.
        if (touchesPanel(lastTop))
            frame.lines.push_back(DrawnLine{count, lastTop, Rgb{255, 255, 255}});
    } else {
        // Lines 1..count stand kLinePitch apart; only those whose top lies in
        // (-m_lineExtent, m_panelHeight) can change a pixel of the panel.
        const int first = std::max(1, floorDiv(-m_lineExtent - m_scrollOffset, kLinePitch) + 1);
        const int last = std::min(count, floorDiv(m_panelHeight - m_scrollOffset - 1, kLinePitch));
        for (int i = first; i <= last; ++i) {
            const int top = lineTop(i, m_scrollOffset);
            frame.lines.push_back(DrawnLine{i, top, lineColour(top)});
        }
    }
    --m_scrollOffset;
    return frame;
}

} // namespace help
