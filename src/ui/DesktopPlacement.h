#pragma once

#include <QObject>
#include <QRect>

class QWidget;

// How the full-size screens (main, about, goodbye) stand on the desktop. They all take the
// main screen's mode and place, so that going from one to the next changes nothing around them.
namespace ui {

enum class ScreenMode { Window, Maximised, FullScreen };

// The mode a shown screen is in now.
ScreenMode screenModeOf(const QWidget* screen);

// Tells the window manager that the screen may be moved, resized and maximised and nothing
// else: no minimise, no window menu, no close button, so that a child cannot hide the program.
// Call before the screen is first shown; does nothing off X11.
void forbidHiding(QWidget* screen);

// Shows the screen in `mode`; in a window at `windowPlace` (its client area) when that is valid.
// Keeps its frame inside the desktop's free area (the window manager's own panels excluded).
void showInMode(QWidget* screen, ScreenMode mode, const QRect& windowPlace = QRect());

// On Wayland, where a program cannot place its windows, the compositor is told that `window`
// belongs over `owner` and places it there; elsewhere the window keeps the place it is given.
void placeOver(QWidget* window, QWidget* owner);

// F11: full screen, and back to the mode and place the screen had before.
void toggleFullScreen(QWidget* screen);

// The client area that fills `available` once a frame with `margins` (left, top, right,
// bottom) is drawn around it; for a window at `client`, the same window moved and, where it
// must, shrunk until its frame lies inside `available`.
QRect maximisedClientArea(const QRect& available, const QMargins& margins);
QRect clientAreaInside(const QRect& client, const QRect& available, const QMargins& margins);

} // namespace ui
