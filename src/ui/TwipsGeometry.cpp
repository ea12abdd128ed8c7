#include "ui/TwipsGeometry.h"

namespace ui {

QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(twips(left), twips(top), twips(width), twips(height));
}

QRect twipsRect(const TwipsRect& rect)
{
    return twipsRect(rect.left, rect.top, rect.width, rect.height);
}

} // namespace ui
