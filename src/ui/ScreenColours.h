#pragma once

#include "platform/Rgb.h"

// The colours of the screens themselves.
namespace ui {

// The grey behind every screen.
inline constexpr Rgb kScreenBackground = rgbFromHex(0xE0E0E0);
// The frame round the control that has the keyboard: the panel captions' blue, which stands
// out against the pale panels and the grey alike.
inline constexpr Rgb kFocusFrame = rgbFromHex(0x0000C0);

} // namespace ui
