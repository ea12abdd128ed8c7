/*
 * Scales up an icon's largest picture when the icon has none wide enough.
 */
#include "ui/GrownIcon.h"

#include <QPixmap>

namespace ui {

QIcon grownIcon(const QIcon& icon, QSize size, qreal devicePixelRatio)
{
    if (icon.isNull())
        return icon;
    const QPixmap largest = icon.pixmap(icon.actualSize(QSize(512, 512)), devicePixelRatio);
    // Compared in device pixels: a width of 48 at ratio 2 needs 96, so a 64 picture is grown.
    if (largest.width() >= size.width() * devicePixelRatio)
        return icon;
    QPixmap picture =
        largest.scaled(size * devicePixelRatio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    picture.setDevicePixelRatio(devicePixelRatio);
    return QIcon(picture);
}

} // namespace ui
