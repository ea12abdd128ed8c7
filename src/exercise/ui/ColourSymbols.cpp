#include "exercise/ui/ColourSymbols.h"

#include "exercise/Palette.h"

#include <QTransform>

#include <cmath>
#include <numbers>

namespace colour_symbols {
namespace {

// Every symbol is drawn in a unit box (-1..1 both ways) and then scaled into the middle of the
// circle, half its diameter wide.
constexpr double kSymbolShare = 0.5;

QPainterPath polygon(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points)));
    path.closeSubpath();
    return path;
}

QPainterPath star()
{
    QPolygonF points;
    for (int i = 0; i < 10; ++i) {
        const double radius = i % 2 == 0 ? 1.0 : 0.42;
        const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        points << QPointF(radius * std::cos(angle), radius * std::sin(angle) + 0.08);
    }
    QPainterPath path;
    path.addPolygon(points);
    path.closeSubpath();
    return path;
}

QPainterPath heart()
{
    QPainterPath path;
    path.moveTo(0, 0.95);
    path.cubicTo(-0.6, 0.5, -1.05, 0.1, -1.0, -0.35);
    path.cubicTo(-0.95, -0.95, -0.2, -1.05, 0, -0.5);
    path.cubicTo(0.2, -1.05, 0.95, -0.95, 1.0, -0.35);
    path.cubicTo(1.05, 0.1, 0.6, 0.5, 0, 0.95);
    path.closeSubpath();
    return path;
}

QPainterPath drop()
{
    QPainterPath path;
    path.moveTo(0, -1.0);
    path.cubicTo(0.35, -0.45, 0.75, -0.05, 0.75, 0.35);
    path.arcTo(QRectF(-0.75, -0.3, 1.5, 1.3), 0, -180);
    path.cubicTo(-0.75, -0.05, -0.35, -0.45, 0, -1.0);
    path.closeSubpath();
    return path;
}

QPainterPath moon()
{
    QPainterPath disc;
    disc.addEllipse(QRectF(-0.95, -0.95, 1.9, 1.9));
    QPainterPath bite;
    bite.addEllipse(QRectF(-0.35, -1.15, 1.9, 1.9));
    return disc.subtracted(bite);
}

QPainterPath flower()
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    for (int i = 0; i < 5; ++i) {
        const double angle = -std::numbers::pi / 2 + i * 2 * std::numbers::pi / 5;
        path.addEllipse(QPointF(0.55 * std::cos(angle), 0.55 * std::sin(angle)), 0.42, 0.42);
    }
    return path.simplified();
}

QPainterPath unitSymbol(int choice)
{
    QPainterPath path;
    switch (choice) {
    case 0:
        return heart();
    case 1:
        path.addEllipse(QPointF(0, 0), 0.6, 0.6);
        return path;
    case 2:
        return star();
    case 3:
        return polygon({{0, -0.95}, {1.0, 0.8}, {-1.0, 0.8}});
    case 4:
        return drop();
    case 5:
        return polygon({{0, -1.0}, {0.75, 0}, {0, 1.0}, {-0.75, 0}});
    case 6:
        path.addRect(QRectF(-0.75, -0.75, 1.5, 1.5));
        return path;
    case 7:
        return polygon({{-0.3, -0.95},
                        {0.3, -0.95},
                        {0.3, -0.3},
                        {0.95, -0.3},
                        {0.95, 0.3},
                        {0.3, 0.3},
                        {0.3, 0.95},
                        {-0.3, 0.95},
                        {-0.3, 0.3},
                        {-0.95, 0.3},
                        {-0.95, -0.3},
                        {-0.3, -0.3}});
    case 8:
        return moon();
    case 9:
        return flower();
    default:
        return path;
    }
}

double linear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

} // namespace

std::optional<int> choiceOf(Rgb fill)
{
    for (std::size_t k = 0; k < ChoiceColours.size(); ++k)
        if (ChoiceColours[k] == fill)
            return static_cast<int>(k);
    return std::nullopt;
}

QPainterPath symbolPath(int choice, const QRectF& circle)
{
    const double half = std::min(circle.width(), circle.height()) * kSymbolShare / 2;
    QTransform place;
    place.translate(circle.center().x(), circle.center().y());
    place.scale(half, half);
    return place.map(unitSymbol(choice));
}

QColor symbolColour(Rgb fill)
{
    // Relative luminance; black and white contrast equally with a fill of about 0.18.
    const double luminance =
        0.2126 * linear(fill.r) + 0.7152 * linear(fill.g) + 0.0722 * linear(fill.b);
    return luminance > 0.18 ? QColor(0x20, 0x20, 0x20) : QColor(0xFF, 0xFF, 0xFF);
}

} // namespace colour_symbols
