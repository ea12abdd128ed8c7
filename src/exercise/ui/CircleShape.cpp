#include "exercise/ui/CircleShape.h"

#include "platform/system/Widgets.h"

#include <QMouseEvent>
#include <QPainter>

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

void CircleShape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 0, 0), 1));
    painter.setBrush(ui::toQColor(m_fill));
    painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

void CircleShape::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        Q_EMIT clicked();
}
