#pragma once

#include <QGuiApplication>

#include <xcb/xcb.h>

namespace ui {

// The program's connection to its X11 display; none on another platform.
inline xcb_connection_t* x11Connection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

} // namespace ui
