/*
 * Paints a ladder with a star at a fraction of its height and reports that fraction to screen
 * readers in whole hundredths. A change comes in through setClimbed, which stores it, notifies
 * assistive technology if active and schedules a repaint. Painting works everything out from the
 * widget's current size and the stored fraction, so a resize needs no extra bookkeeping. The
 * accessible object likewise reads the fraction from the widget at each query instead of keeping a
 * copy.
 */
#include "exercise/ui/LadderView.h"

#include "ui/ColouredWidgets.h"
#include "ui/ScreenColours.h"

#include <QAccessibleWidget>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {
// A picture to a screen reader, with the star's place as its value from 0 (the foot) to 100
// (the top): the rung its description names is coarser than the star moves.
class LadderAccessible final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit LadderAccessible(LadderView* view) : QAccessibleWidget(view, QAccessible::Graphic) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast must name the value interface: as a second base it lies at another address than
        // the object's start, which a plain void pointer would lose.
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QVariant currentValue() const override
    {
        return static_cast<int>(
            std::lround(static_cast<const LadderView*>(widget())->climbed() * 100));
    }
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return 100; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }
};

QAccessibleInterface* ladderInterface(const QString& className, QObject* object)
{
    // Qt asks a factory about class names up the inheritance chain; null leaves the object to
    // other factories.
    if (className != QLatin1String(LadderView::staticMetaObject.className()))
        return nullptr;
    auto* view = qobject_cast<LadderView*>(object);
    return view ? new LadderAccessible(view) : nullptr;
}
} // namespace

LadderView::LadderView(int rungs, QWidget* parent) : QWidget(parent), m_rungs(std::max(2, rungs))
{
    // The static's initialiser runs once, so later ladders do not install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(ladderInterface);
        return true;
    }();
    (void)installed;
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName("Hoe ver je al geklommen bent");
}

void LadderView::setClimbed(double climbed)
{
    climbed = std::clamp(climbed, 0.0, 1.0);
    // An unchanged place causes neither an announcement nor a repaint.
    if (std::abs(climbed - m_climbed) < 1e-6)
        return;
    m_climbed = climbed;
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(this, static_cast<int>(std::lround(climbed * 100)));
        QAccessible::updateAccessibility(&event);
    }
    update();
}

void LadderView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double w = width();
    const double h = height();
    // At 100 by 240 pixels with 11 rungs this is min(50, 240 / 12 * 1.6) = 32.
    const double star = std::min(w * 0.5, h / (m_rungs + 1.0) * 1.6);
    // The ladder stands below the star's room at the top.
    const double top = star * 0.6;
    const double bottom = h - 2.0;
    const double left = w * 0.22;
    const double right = w * 0.78;
    const double rail = std::max(2.0, w * 0.06);
    const double reached = bottom - (bottom - top) * m_climbed;

    const QColor wood = ui::toQColor(screen_colours::kLadderWood);
    const QColor ahead = ui::toQColor(screen_colours::kLadderRungAhead);
    for (int i = 0; i < m_rungs; ++i) {
        // Each rung sits mid-way in its equal share: of 11, rung 5 is at 5.5 / 11, so a fraction
        // of 0.5 colours rungs 0 to 5. Since y grows downwards, a larger y is lower.
        const double y = bottom - (bottom - top) * (i + 0.5) / m_rungs;
        painter.setPen(
            QPen(y >= reached - 1.0 ? ui::toQColor(screen_colours::kLadderRungClimbed) : ahead,
                 rail * 0.8, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(left, y), QPointF(right, y));
    }
    painter.setPen(QPen(wood, rail, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(left, top), QPointF(left, bottom));
    painter.drawLine(QPointF(right, top), QPointF(right, bottom));

    // A five-pointed star where the child has come to.
    QPainterPath path;
    // Keeps the star whole at the foot. The minimum of two rungs holds it to about half the
    // height, so the lower bound never passes the upper.
    const QPointF centre(w / 2.0, std::clamp(reached, star / 2.0, h - star / 2.0));
    for (int k = 0; k < 10; ++k) {
        const double radius = (k % 2 == 0 ? 0.5 : 0.22) * star;
        // Starts straight up and turns 36 degrees a step, alternating tips and notches.
        const double angle = -M_PI / 2.0 + k * M_PI / 5.0;
        const QPointF point = centre + QPointF(std::cos(angle), std::sin(angle)) * radius;
        if (k == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    path.closeSubpath();
    painter.setPen(QPen(ui::toQColor(screen_colours::kStarEdge), std::max(1.0, star * 0.05)));
    painter.setBrush(ui::toQColor(screen_colours::kStarFill));
    painter.drawPath(path);
}
