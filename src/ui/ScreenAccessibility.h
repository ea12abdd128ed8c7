#pragma once

#include <QAccessible>

class QWidget;

// What screen readers (over AT-SPI) learn of the screens themselves.
namespace ui {

// The widget shows to a screen reader in this role; its name is its accessible name or, for a
// window, its caption. For the program's own widget classes, which Qt knows only as plain
// widgets ("filler"). Call in the widget's constructor, before anything asks for its accessible
// interface.
void exposeAs(QWidget* widget, QAccessible::Role role);
// A screen: a window, named by its caption.
inline void exposeAsWindow(QWidget* screen)
{
    exposeAs(screen, QAccessible::Window);
}

} // namespace ui
