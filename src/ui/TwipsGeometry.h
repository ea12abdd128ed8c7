#pragma once

#include "platform/Twips.h"

#include <QRect>

namespace ui {

// A rectangle of a layout in pixels at the run's scale.
QRect twipsRect(int left, int top, int width, int height);
QRect twipsRect(const TwipsRect& rect);

} // namespace ui
