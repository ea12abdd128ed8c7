#pragma once

#include <QFont>

namespace ui {

enum class FontFace { Arial, CourierNew, TimesNewRoman, SansSerif };
// Point sizes as the layouts give them (15.75, 12, ...), drawn at 96 dots per inch whatever
// the screen reports and at the run's scale, so that texts keep their place in the layouts.
QFont layoutFont(FontFace face, double points, bool bold = false, bool underline = false);

// The platform's font for message and input boxes, grown with the run's scale (never smaller
// than the platform's own).
QFont dialogFont();

} // namespace ui
