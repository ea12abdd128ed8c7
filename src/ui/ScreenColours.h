#pragma once

#include "platform/Rgb.h"

// The screens' own colours, each defined once: every screen, panel and drawing takes its
// colours from here. The ten answer colours of the exercises are the rules' own (Palette.h).
namespace screen_colours {

inline constexpr Rgb kBlack = rgbFromHex(0x000000);
inline constexpr Rgb kWhite = rgbFromHex(0xFFFFFF);
inline constexpr Rgb kNavy = rgbFromHex(0x000080);
// Panel captions, the scores list, the goodbye texts and the focus frame.
inline constexpr Rgb kDarkBlue = rgbFromHex(0x0000C0);
inline constexpr Rgb kBlue = rgbFromHex(0x0000FF);
inline constexpr Rgb kDarkRed = rgbFromHex(0xC00000);
inline constexpr Rgb kRed = rgbFromHex(0xFF0000);
inline constexpr Rgb kGreen = rgbFromHex(0x00FF00);
inline constexpr Rgb kYellow = rgbFromHex(0xFFFF00);
inline constexpr Rgb kCyan = rgbFromHex(0x00FFFF);
inline constexpr Rgb kPaleCyan = rgbFromHex(0xC0FFFF);
inline constexpr Rgb kPaleYellow = rgbFromHex(0xFFFFC0);
inline constexpr Rgb kGrey = rgbFromHex(0x808080);
// The grey behind every screen.
inline constexpr Rgb kScreenBackground = rgbFromHex(0xE0E0E0);
// The face of a button that the layout gives no colour of its own.
inline constexpr Rgb kPlainFace = rgbFromHex(0xF0F0F0);

// The frame round the control that has the keyboard: the panel captions' blue, which stands
// out against the pale panels and the grey alike.
inline constexpr Rgb kFocusFrame = kDarkBlue;

// A symbol drawn on a colour: dark on light colours, white on dark ones.
inline constexpr Rgb kSymbolOnLight = rgbFromHex(0x202020);
inline constexpr Rgb kSymbolOnDark = kWhite;

// The parent's plots.
inline constexpr Rgb kPlotLine = rgbFromHex(0x1E88E5);

// The ladder beside the exercise: its wood, the rungs still to climb and those climbed, and
// the star at the top.
inline constexpr Rgb kLadderWood = rgbFromHex(0x9C5B2A);
inline constexpr Rgb kLadderRungAhead = rgbFromHex(0xE3C9A8);
inline constexpr Rgb kLadderRungClimbed = rgbFromHex(0x2EA03C);
inline constexpr Rgb kStarEdge = rgbFromHex(0xB07000);
inline constexpr Rgb kStarFill = rgbFromHex(0xFFD020);

} // namespace screen_colours
