#pragma once

#include "platform/Rgb.h"

#include <QColor>
#include <QPainterPath>
#include <QRectF>

#include <optional>

// The "vormpjes": one symbol for each of the ten answer colours, so that a child who cannot
// tell red from green still sees the pattern. By choice order (rood, perzik, geel, groen,
// lichtblauw, lila, lichtgroen, oranje, blauw, roze): heart, house, star, triangle, drop,
// fish, square, plus, moon, flower: things a small child names at once, each spanning more
// than half the circle, and no two alike however they are turned. The colours a colour-blind
// child mixes up most (red, orange, green, light green) get the shapes least alike: heart,
// plus, triangle, square.
namespace colour_symbols {

// Which of the ten choices shows this colour; none for grey or any other colour.
std::optional<int> choiceOf(Rgb fill);

// The symbol of a choice as a path inside the circle's own rectangle, so it is drawn sharp at
// every size. Filled with the winding rule.
QPainterPath symbolPath(int choice, const QRectF& circle);

// Dark on light colours, light on dark ones: whichever contrasts more with the fill.
QColor symbolColour(Rgb fill);

} // namespace colour_symbols
