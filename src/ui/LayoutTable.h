#pragma once

#include "platform/Twips.h"
#include "ui/Fonts.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace ui {

class LayoutScale;

// A screen's layout as a table: for each widget its place in twips, its font, and what else
// the scale sets on it (a style sheet built for the scale, a frame's line width). Laid out at
// one scale, and at any other later, each widget stands where a fresh layout at that scale
// would put it.
class LayoutTable {
public:
    // Sets on the widget whatever else its look takes from the scale.
    using Style = std::function<void(QWidget*, const LayoutScale&)>;
    enum class Fit {
        Place, // exactly its place
        Text,  // the size its text needs, from its place's top left corner
        Height // its place, at least as tall as its text needs
    };

    // The widget, for chaining after it was made.
    template <typename W>
    W* place(W* widget, TwipsRect place, std::optional<FontSpec> font = {}, Style style = {},
             Fit fit = Fit::Place)
    {
        m_entries.push_back({widget, place, font, std::move(style), fit});
        return widget;
    }
    // The widget's place from now on (a place that the screen's state chooses).
    void move(const QWidget* widget, TwipsRect place);

    // Fonts, then style, then places.
    void apply(const LayoutScale& scale) const;

private:
    struct Entry {
        QWidget* widget;
        TwipsRect place;
        std::optional<FontSpec> font;
        Style style;
        Fit fit;
    };
    std::vector<Entry> m_entries;
};

// A style that sets the style sheet a maker builds for the scale.
LayoutTable::Style sheet(std::function<QString(const LayoutScale&)> maker);

} // namespace ui
