#include "exercise/ui/ColourSymbols.h"

#include "exercise/Palette.h"
#include "ui/ColouredWidgets.h"
#include "ui/ScreenColours.h"

#include <QTransform>

#include <cmath>
#include <numbers>

namespace colour_symbols {
namespace {

// Every symbol is drawn in a unit box (-1..1 both ways, y down) and then scaled into the middle
// of the circle: one unit is this share of the circle's radius. Each symbol spans at least
// 0.65 units both ways, more than half the circle, and stays inside its rim.
constexpr double kSymbolShare = 0.8;

QPainterPath polygon(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points)));
    path.closeSubpath();
    return path;
}

// Qt cuts and joins paths as polygons whose corners it places at a fixed distance, which in a
// unit box would show as corners at any real size; so it works at a thousand times the size.
constexpr double kFine = 1000;

QPainterPath combine(const QPainterPath& a, const QPainterPath& b, bool unite)
{
    const QTransform up = QTransform::fromScale(kFine, kFine);
    const QPainterPath big = unite ? up.map(a).united(up.map(b)) : up.map(a).subtracted(up.map(b));
    return QTransform::fromScale(1 / kFine, 1 / kFine).map(big);
}

QPainterPath unite(const QPainterPath& a, const QPainterPath& b)
{
    return combine(a, b, true);
}

QPainterPath subtract(const QPainterPath& a, const QPainterPath& b)
{
    return combine(a, b, false);
}

QPainterPath disc(QPointF centre, double radius)
{
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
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

// A house with a pointed roof and a door: nothing else has a door.
QPainterPath house()
{
    QPainterPath walls;
    walls.addRect(QRectF(-0.68, -0.1, 1.36, 0.95));
    const QPainterPath roof = polygon({{-0.98, -0.05}, {0, -0.95}, {0.98, -0.05}});
    QPainterPath door;
    door.addRect(QRectF(-0.2, 0.35, 0.4, 0.55));
    return subtract(unite(walls, roof), door);
}

QPainterPath star()
{
    QPolygonF points;
    for (int i = 0; i < 10; ++i) {
        const double radius = i % 2 == 0 ? 1.05 : 0.46;
        const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        points << QPointF(radius * std::cos(angle), radius * std::sin(angle) + 0.1);
    }
    QPainterPath path;
    path.addPolygon(points);
    path.closeSubpath();
    return path;
}

QPainterPath triangle()
{
    return polygon({{0, -0.92}, {0.95, 0.72}, {-0.95, 0.72}});
}

QPainterPath drop()
{
    QPainterPath path;
    path.moveTo(0, -1.05);
    path.cubicTo(0.3, -0.6, 0.72, -0.2, 0.72, 0.28);
    path.arcTo(QRectF(-0.72, -0.44, 1.44, 1.44), 0, -180);
    path.cubicTo(-0.72, -0.2, -0.3, -0.6, 0, -1.05);
    path.closeSubpath();
    return path;
}

// A fish swimming left: a round body, a forked tail and an eye.
QPainterPath fish()
{
    QPainterPath body;
    body.addEllipse(QPointF(-0.25, 0), 0.72, 0.6);
    const QPainterPath tail = polygon({{0.3, 0}, {1.0, -0.7}, {0.82, 0}, {1.0, 0.7}});
    return subtract(unite(body, tail), disc({-0.6, -0.14}, 0.13));
}

QPainterPath square()
{
    QPainterPath path;
    path.addRect(QRectF(-0.72, -0.72, 1.44, 1.44));
    return path;
}

QPainterPath plus()
{
    constexpr double arm = 0.3;
    constexpr double reach = 0.98;
    QPainterPath across;
    across.addRect(QRectF(-reach, -arm, 2 * reach, 2 * arm));
    QPainterPath down;
    down.addRect(QRectF(-arm, -reach, 2 * arm, 2 * reach));
    return unite(across, down);
}

// A thick crescent, open to the right.
QPainterPath moon()
{
    return subtract(disc({0, 0}, 0.98), disc({0.55, -0.2}, 0.8));
}

// Six round petals round a heart of its own, with a ring of the circle's colour between.
QPainterPath flower()
{
    QPainterPath petals;
    for (int i = 0; i < 6; ++i) {
        const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 3;
        petals = unite(petals, disc({0.62 * std::cos(angle), 0.62 * std::sin(angle)}, 0.38));
    }
    return unite(subtract(petals, disc({0, 0}, 0.4)), disc({0, 0}, 0.26));
}

QPainterPath unitSymbol(int choice)
{
    switch (choice) {
    case 0:
        return heart();
    case 1:
        return house();
    case 2:
        return star();
    case 3:
        return triangle();
    case 4:
        return drop();
    case 5:
        return fish();
    case 6:
        return square();
    case 7:
        return plus();
    case 8:
        return moon();
    case 9:
        return flower();
    default:
        return {};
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
    const double half = std::min(circle.width(), circle.height()) / 2 * kSymbolShare;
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
    return ui::toQColor(luminance > 0.18 ? screen_colours::kSymbolOnLight
                                         : screen_colours::kSymbolOnDark);
}

} // namespace colour_symbols
