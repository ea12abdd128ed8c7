#include "exercise/ui/PictureButton.h"

#include "ui/ColouredWidgets.h"
#include "ui/ScreenColours.h"

#include <QAccessible>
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

void PictureButton::press()
{
    // A disabled picture takes no clicks, as the chooser's button must while its panel is open.
    if (isEnabled())
        Q_EMIT clicked();
}

void PictureButton::setOn(bool on)
{
    if (m_switch && on == m_on)
        return;
    m_switch = true;
    m_on = on;
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

void PictureButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        press();
}

void PictureButton::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!event->isAutoRepeat())
            press();
        return;
    default:
        QLabel::keyPressEvent(event);
    }
}

void PictureButton::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    // A thick frame inside the picture, at any size.
    QPainter painter(this);
    const qreal thickness = std::max<qreal>(2.0, width() / 14.0);
    painter.setPen(QPen(ui::toQColor(screen_colours::kFocusFrame), thickness, Qt::SolidLine,
                        Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    const qreal inset = thickness / 2;
    painter.drawRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
}
