#include "exercise/ui/PictureButton.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

PictureButton::PictureButton(const QString& picture, const QString& tooltip, QWidget* parent)
    : PictureLabel(parent)
{
    setPicture(picture);
    setToolTip(tooltip);
    setAccessibleName(tooltip);
    setCursor(Qt::PointingHandCursor);
    // Tab only: a click must not leave a focus frame behind.
    setFocusPolicy(Qt::TabFocus);
}

void PictureButton::mousePressEvent(QMouseEvent* event)
{
    // A disabled picture takes no clicks, as the chooser's button must while its panel is open.
    if (event->button() == Qt::LeftButton && isEnabled())
        Q_EMIT clicked();
}

void PictureButton::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        if (isEnabled())
            Q_EMIT clicked();
        return;
    }
    QLabel::keyPressEvent(event);
}

void PictureButton::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    // A thick frame in the panel captions' blue, inside the picture, at any size.
    QPainter painter(this);
    const qreal thickness = std::max<qreal>(2.0, width() / 14.0);
    painter.setPen(
        QPen(QColor(0x00, 0x00, 0xC0), thickness, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    const qreal inset = thickness / 2;
    painter.drawRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
}
