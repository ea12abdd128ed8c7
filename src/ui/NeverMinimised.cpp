/*
 * Watches a window for state changes and undoes a minimise from the event loop; the filter is the
 * window's child and is deleted with it.
 */
#include "ui/NeverMinimised.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace ui {

NeverMinimised::NeverMinimised(QWidget* window) : QObject(window)
{
    window->installEventFilter(this);
}

void NeverMinimised::guard(QWidget* window)
{
    // A second guard() on the same window finds the first filter and adds none.
    if (window->findChild<NeverMinimised*>(QString(), Qt::FindDirectChildrenOnly) == nullptr)
        new NeverMinimised(window);
}

bool NeverMinimised::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::WindowStateChange) {
        auto* window = static_cast<QWidget*>(watched);
        if (window->windowState() & Qt::WindowMinimized) {
            // After the window manager has finished the change it made.
            QTimer::singleShot(0, window, [window = QPointer<QWidget>(window)] {
                // By the time this runs the window may be gone or already restored.
                if (!window || !(window->windowState() & Qt::WindowMinimized))
                    return;
                // Clears the minimised bit alone, so a maximised window comes back maximised.
                window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
                window->show();
                window->raise();
                window->activateWindow();
            });
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace ui
