#include "ui/LayoutScale.h"

#include <cmath>

namespace ui {

bool LayoutScale::differsFrom(const LayoutScale& other) const
{
    return std::abs(m_factor - other.m_factor) >= 1e-3;
}

QRect LayoutScale::rect(int left, int top, int width, int height) const
{
    return QRect(px(left), px(top), px(width), px(height));
}

QRect LayoutScale::rect(const TwipsRect& place) const
{
    return rect(place.left, place.top, place.width, place.height);
}

} // namespace ui
