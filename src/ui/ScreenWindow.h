#pragma once

#include <QIcon>

class QCloseEvent;

// What every screen's window shares: its icon, and no close the program did not ask for.
namespace ui {

// The screens have no close button. A close that the program did not ask for (Alt+F4 from the
// window manager) is refused; `wanted` says whether this close is the program's own. True when
// the close was refused.
bool refuseUnwantedClose(QCloseEvent* event, bool wanted);
// As above, with every close but one from the window manager wanted.
bool refuseWindowManagerClose(QCloseEvent* event);

// The program icon, for the window of every screen and box: one icon, read at the first call.
const QIcon& programIcon();

} // namespace ui
