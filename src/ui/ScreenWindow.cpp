#include "ui/ScreenWindow.h"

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

const QIcon& programIcon()
{
    // Read once and shared by every window: on X11 each icon read anew for a box stayed in
    // memory after the box had gone, a few kilobytes for every box of a long play. Never freed:
    // it lives as long as the program.
    static const QIcon* const icon = [] {
        auto* read = new QIcon(":/pictures/zommel.ico");
        if (read->isNull())
            *read = QIcon(":/icons/zommel.svg");
        return read;
    }();
    return *icon;
}

} // namespace ui
