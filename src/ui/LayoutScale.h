#pragma once

#include "platform/Twips.h"

#include <QRect>

namespace ui {

// The scale a screen draws its layout at. Each screen is given one and keeps it; the main
// screen works out a new one from its own size when the scale follows the screen, and the
// screens it opens are given that.
class LayoutScale {
public:
    // The design size, fixed.
    LayoutScale() = default;
    // Chosen for the run (--scale, ZOMMEL_SCALE): the main screen keeps it whatever its size.
    static LayoutScale fixed(double factor) { return LayoutScale(factor, false); }
    // Fitted to the screen: the main screen fits it again to its own size.
    static LayoutScale following(double factor) { return LayoutScale(factor, true); }

    double factor() const { return m_factor; }
    bool followsScreen() const { return m_follows; }
    // The same kind of scale at another factor.
    LayoutScale at(double factor) const { return LayoutScale(factor, m_follows); }
    // Whether drawing at the other scale would give other sizes.
    bool differsFrom(const LayoutScale& other) const;

    // Twips to whole pixels, the nearest pixel.
    int px(int twips) const { return twipsToPixels(twips, m_factor); }
    QRect rect(int left, int top, int width, int height) const;
    QRect rect(const TwipsRect& place) const;
    // A text's pixel size, from its size at scale 1 (never below a readable size).
    int textPixels(double pixelsAtOne) const { return textPixelsAt(pixelsAtOne, m_factor); }
    // A line width, from its width at scale 1 (never thinner than one pixel).
    int linePixels(int pixelsAtOne) const { return linePixelsAt(pixelsAtOne, m_factor); }

private:
    LayoutScale(double factor, bool follows) : m_factor(factor), m_follows(follows) {}

    double m_factor = 1.0;
    bool m_follows = false;
};

} // namespace ui
