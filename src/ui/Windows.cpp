#include "ui/Windows.h"

#include <QCloseEvent>

namespace ui {

bool refuseUnwantedClose(QCloseEvent* event, bool wanted)
{
    if (wanted)
        return false;
    event->ignore();
    return true;
}

bool refuseWindowManagerClose(QCloseEvent* event)
{
    return refuseUnwantedClose(event, !event->spontaneous());
}

QIcon programIcon()
{
    QIcon icon(":/pictures/zommel.ico");
    if (icon.isNull())
        icon = QIcon(":/icons/zommel.svg");
    return icon;
}

} // namespace ui
