#include "ui/Fonts.h"

#include "ui/LayoutScale.h"

#include <QApplication>

#include <algorithm>
#include <cmath>

namespace ui {

QFont layoutFont(const FontSpec& spec, const LayoutScale& scale)
{
    QFont font;
    switch (spec.face) {
    case FontFace::Arial:
        font.setFamilies({"Arial", "Liberation Sans"});
        break;
    case FontFace::CourierNew:
        font.setFamilies({"Courier New", "Liberation Mono"});
        break;
    case FontFace::TimesNewRoman:
        font.setFamilies({"Times New Roman", "Liberation Serif"});
        break;
    case FontFace::SansSerif:
        font.setFamilies({"Liberation Sans", "DejaVu Sans"});
        break;
    }
    if (spec.face == FontFace::CourierNew)
        font.setStyleHint(QFont::Monospace);
    font.setPixelSize(scale.textPixels(spec.points * 96.0 / 72.0));
    font.setBold(spec.bold);
    font.setUnderline(spec.underline);
    return font;
}

QFont withTextFamily(QFont font)
{
    // Named rather than left to the platform's "sans-serif": on a system whose only fonts are
    // the Liberation ones (the package's), fontconfig can answer that with the typewriter face.
    font.setFamilies({"Liberation Sans", "DejaVu Sans"});
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QFont dialogFont(const LayoutScale& scale)
{
    QFont font = withTextFamily(QApplication::font());
    const double grow = std::max(1.0, scale.factor());
    if (font.pixelSize() > 0)
        font.setPixelSize(static_cast<int>(std::lround(font.pixelSize() * grow)));
    else
        font.setPointSizeF(font.pointSizeF() * grow);
    return font;
}

} // namespace ui
