#include "ui/Fonts.h"

#include "platform/Twips.h"

#include <QApplication>

#include <algorithm>
#include <cmath>

namespace ui {

QFont layoutFont(FontFace face, double points, bool bold, bool underline)
{
    QFont font;
    switch (face) {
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
    if (face == FontFace::CourierNew)
        font.setStyleHint(QFont::Monospace);
    font.setPixelSize(textPixels(points * 96.0 / 72.0));
    font.setBold(bold);
    font.setUnderline(underline);
    return font;
}

QFont dialogFont()
{
    QFont font = QApplication::font();
    const double scale = std::max(1.0, layoutScale());
    if (font.pixelSize() > 0)
        font.setPixelSize(static_cast<int>(std::lround(font.pixelSize() * scale)));
    else
        font.setPointSizeF(font.pointSizeF() * scale);
    return font;
}

} // namespace ui
