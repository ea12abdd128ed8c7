#include "exercise/ui/PictureButton.h"

#include <QMouseEvent>

PictureButton::PictureButton(const QString& picture, const QString& tooltip, QWidget* parent)
    : PictureLabel(parent)
{
    setPicture(picture);
    setToolTip(tooltip);
    setCursor(Qt::PointingHandCursor);
}

void PictureButton::mousePressEvent(QMouseEvent* event)
{
    // A disabled picture takes no clicks, as the chooser's button must while its panel is open.
    if (event->button() == Qt::LeftButton && isEnabled())
        Q_EMIT clicked();
}
