#pragma once

#include <QFont>

namespace ui {

class LayoutScale;

enum class FontFace { Arial, CourierNew, TimesNewRoman, SansSerif };

// A font as the layouts give it: point sizes (15.75, 12, ...) at scale 1.
struct FontSpec {
    FontFace face = FontFace::Arial;
    double points = 12;
    bool bold = false;
    bool underline = false;
};

// Drawn at 96 dots per inch whatever the screen reports and at the screen's scale, so that
// texts keep their place in the layouts.
QFont layoutFont(const FontSpec& spec, const LayoutScale& scale);

// `font` in the program's face for running text (Liberation Sans), its size kept.
QFont withTextFamily(QFont font);

// The platform's font size for message and input boxes, grown with the scale (never smaller than
// the platform's own).
QFont dialogFont(const LayoutScale& scale);

} // namespace ui
