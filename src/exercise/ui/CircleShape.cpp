#include "exercise/ui/CircleShape.h"

#include "exercise/ui/ColourSymbols.h"
#include "platform/Twips.h"
#include "platform/system/Widgets.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

CircleShape::CircleShape(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void CircleShape::setFill(Rgb colour)
{
    if (colour == m_fill)
        return;
    m_fill = colour;
    update();
}

void CircleShape::setSymbolShown(bool shown)
{
    if (shown == m_symbolShown)
        return;
    m_symbolShown = shown;
    update();
}

void CircleShape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The outline is one pixel at scale 1 and grows with the run's scale.
    const qreal outline = std::max(1.0, layoutScale());
    painter.setPen(QPen(QColor(0, 0, 0), outline));
    painter.setBrush(ui::toQColor(m_fill));
    const qreal inset = outline / 2;
    const QRectF circle = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    painter.drawEllipse(circle);

    if (!m_symbolShown)
        return;
    if (const auto choice = colour_symbols::choiceOf(m_fill)) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour_symbols::symbolColour(m_fill));
        painter.drawPath(colour_symbols::symbolPath(*choice, circle));
    }
}

void CircleShape::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        Q_EMIT clicked();
}
