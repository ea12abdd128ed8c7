/*
 * Draws a pattern's letters as a row of coloured circles. The static paint() does the work for the
 * widget itself and for callers with a painter of their own; it reports the width used, so that
 * they can place something beside it.
 */
#include "progress/ui/PatternCircles.h"

#include "exercise/Palette.h"
#include "ui/ColouredWidgets.h"

#include <QPainter>

#include <algorithm>
#include <array>

namespace {
// The colours a child tells apart best: red, blue, yellow, green.
constexpr std::array<ColourIndex, 4> kLetterColours = {ColourIndex{5}, ColourIndex{4},
                                                       ColourIndex{9}, ColourIndex{3}};
} // namespace

PatternCircles::PatternCircles(QWidget* parent) : QWidget(parent) {}

void PatternCircles::setUnit(const std::string& unit)
{
    m_unit = unit;
    update();
}

QColor PatternCircles::colourOf(char letter)
{
    // Letters past D get D's green, and characters before A get A's red, so the index stays inside
    // the array.
    const int i = std::clamp(letter - 'A', 0, static_cast<int>(kLetterColours.size()) - 1);
    return ui::toQColor(paletteColour(kLetterColours[static_cast<std::size_t>(i)]));
}

double PatternCircles::paint(QPainter& painter, const QRectF& room, const std::string& unit,
                             double diameter)
{
    // A low room makes the circles smaller, and the gap and outline shrink with them.
    const double d = std::min(diameter, room.height());
    const double gap = d / 4;
    const double y = room.top() + (room.height() - d) / 2;
    double x = room.left();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x40, 0x40, 0x40), std::max(1.0, d / 16)));
    for (const char letter : unit) {
        painter.setBrush(colourOf(letter));
        painter.drawEllipse(QRectF(x, y, d, d));
        x += d + gap;
    }
    painter.restore();
    // The loop adds a gap after the last circle too, which is taken off: three letters at 8 give 3
    // x 8 + 2 x 2 = 28.
    return unit.empty() ? 0 : x - gap - room.left();
}

double PatternCircles::widthOf(const std::string& unit, double diameter)
{
    const double n = static_cast<double>(unit.size());
    // Agrees with paint() as long as the room is at least `diameter` high.
    return unit.empty() ? 0 : n * diameter + (n - 1) * diameter / 4;
}

void PatternCircles::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // One pixel is left free all round for the outline, which is drawn half outside the circle.
    paint(painter, QRectF(rect()).adjusted(1, 1, -1, -1), m_unit, height() - 2);
}
