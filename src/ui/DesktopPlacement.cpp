#include "ui/DesktopPlacement.h"
#include "ui/X11Connection.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace ui {

namespace {
constexpr const char* kModeProperty = "zommelScreenMode";
constexpr const char* kModeBeforeFullProperty = "zommelModeBeforeFullScreen";
constexpr const char* kPlaceBeforeFullProperty = "zommelPlaceBeforeFullScreen";
constexpr const char* kFullScreenTypeProperty = "zommelFullScreenType";

xcb_atom_t internAtom(xcb_connection_t* connection, const char* name)
{
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

QByteArray readProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                        xcb_atom_t type)
{
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, 0, window, property, type, 0, 1024);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection, cookie, nullptr), &std::free);
    if (!reply)
        return {};
    return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()));
}

// The name the running window manager gives itself, empty when none says.
QByteArray windowManagerName(xcb_connection_t* connection, xcb_window_t root)
{
    const QByteArray check = readProperty(
        connection, root, internAtom(connection, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW);
    if (check.size() < int(sizeof(xcb_window_t)))
        return {};
    xcb_window_t manager = 0;
    std::memcpy(&manager, check.constData(), sizeof manager);
    return readProperty(connection, manager, internAtom(connection, "_NET_WM_NAME"),
                        internAtom(connection, "UTF8_STRING"));
}

// A Wayland compositor alone places and sizes a maximised or full screen window: a size asked
// for by the program that differs from the one the compositor configured is a protocol error
// that ends the program. Its free area is not known to the program either.
bool compositorPlaces()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

QRect availableArea(const QWidget* screen)
{
    const QScreen* desktop = screen->screen() ? screen->screen() : QGuiApplication::primaryScreen();
    return desktop ? desktop->availableGeometry() : QRect();
}

QMargins frameMargins(const QWidget* screen)
{
    const QWindow* window = screen->windowHandle();
    return window ? window->frameMargins() : QMargins();
}

// Brings the frame back inside the free area wherever the window manager left it outside:
// some window managers maximise only the client area, or not at all.
class DesktopFit final : public QObject {
public:
    static constexpr const char* kName = "zommelDesktopFit";

    explicit DesktopFit(QWidget* screen) : QObject(screen), m_screen(screen)
    {
        setObjectName(kName);
        screen->installEventFilter(this);
    }

    void restart()
    {
        m_attempts = 0;
        // The frame's size is known only once the window manager has framed the window.
        for (int delay : {0, 150, 500, 1200})
            QTimer::singleShot(delay, this, [this] { fit(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_screen &&
            (event->type() == QEvent::Move || event->type() == QEvent::Resize ||
             event->type() == QEvent::Show))
            QTimer::singleShot(0, this, [this] { fit(); });
        return QObject::eventFilter(watched, event);
    }

private:
    void fit()
    {
        if (!m_screen || !m_screen->isVisible() || m_attempts > 6 || compositorPlaces())
            return;
        const ScreenMode mode = screenModeOf(m_screen);
        if (mode == ScreenMode::FullScreen)
            return;
        const QRect available = availableArea(m_screen);
        const QMargins margins = frameMargins(m_screen);
        if (available.isEmpty())
            return;
        const QRect client = m_screen->geometry();
        const QRect target = mode == ScreenMode::Maximised
                                 ? maximisedClientArea(available, margins)
                                 : clientAreaInside(client, available, margins);
        const bool inside = available.contains(client.marginsAdded(margins));
        if (target == client || (inside && mode == ScreenMode::Window))
            return;
        if (inside && mode == ScreenMode::Maximised &&
            (m_screen->windowState() & Qt::WindowMaximized))
            return; // the window manager's own maximised place
        ++m_attempts;
        m_screen->setGeometry(target);
    }

    QPointer<QWidget> m_screen;
    int m_attempts = 0;
};

DesktopFit* fitterOf(QWidget* screen)
{
    // Found by name: the class has no meta-object of its own to be cast by.
    auto* fit = dynamic_cast<DesktopFit*>(
        screen->findChild<QObject*>(DesktopFit::kName, Qt::FindDirectChildrenOnly));
    return fit ? fit : new DesktopFit(screen);
}
} // namespace

QRect maximisedClientArea(const QRect& available, const QMargins& margins)
{
    return available.marginsRemoved(margins);
}

QRect clientAreaInside(const QRect& client, const QRect& available, const QMargins& margins)
{
    const QRect inner = available.marginsRemoved(margins);
    QRect place(client.topLeft(), client.size().boundedTo(inner.size()));
    place.moveLeft(std::clamp(place.left(), inner.left(), inner.right() - place.width() + 1));
    place.moveTop(std::clamp(place.top(), inner.top(), inner.bottom() - place.height() + 1));
    return place;
}

ScreenMode screenModeOf(const QWidget* screen)
{
    if (screen->windowState() & Qt::WindowFullScreen)
        return ScreenMode::FullScreen;
    const QVariant chosen = screen->property(kModeProperty);
    if (chosen.isValid() && ScreenMode(chosen.toInt()) != ScreenMode::FullScreen)
        return ScreenMode(chosen.toInt());
    return (screen->windowState() & Qt::WindowMaximized) ? ScreenMode::Maximised
                                                         : ScreenMode::Window;
}

namespace {
bool underOpenbox(xcb_connection_t* connection)
{
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    return windowManagerName(connection, root).startsWith("Openbox");
}

// Openbox reads no minimise or maximise from the MWM hints and offers both to every normal
// window; it leaves them out only for tool bars, which keep their title bar. A tool bar gets
// no full screen from it, so a full screen (no title bar, nothing to click) is a normal window.
void setOpenboxToolBar(QWidget* screen, bool toolBar)
{
    xcb_connection_t* connection = x11Connection();
    if (!connection || !underOpenbox(connection))
        return;
    const xcb_atom_t types[2] = {internAtom(connection, "_NET_WM_WINDOW_TYPE_TOOLBAR"),
                                 internAtom(connection, "_NET_WM_WINDOW_TYPE_NORMAL")};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(screen->winId()),
                        internAtom(connection, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32,
                        toolBar ? 2 : 1, toolBar ? types : types + 1);
    xcb_flush(connection);
}
// A window mapped again before the window manager has let go of it keeps its old type and
// loses the state asked for at the new map (seen on a busy machine): wait for the window
// manager to take its WM_STATE away, a second at most.
void waitUntilWithdrawn(xcb_connection_t* connection, xcb_window_t window)
{
    const xcb_atom_t wmState = internAtom(connection, "WM_STATE");
    for (int waited = 0; waited < 1000; waited += 10) {
        const QByteArray state = readProperty(connection, window, wmState, wmState);
        if (state.size() < 4 || state.front() == 0) // withdrawn, or no state at all
            return;
        QThread::msleep(10);
    }
}
} // namespace

void forbidHiding(QWidget* screen)
{
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return;
    const auto window = static_cast<xcb_window_t>(screen->winId());

    // _MOTIF_WM_HINTS: functions and decorations both given. Functions: move, resize and
    // maximise (without the last some window managers refuse to maximise at all); no minimise
    // and no close. Decorations: border and title only, so no window menu and no buttons
    // beyond what the functions allow.
    enum : uint32_t { kFunctions = 1, kDecorations = 2 };
    enum : uint32_t { kResize = 2, kMove = 4, kMaximise = 16 };
    enum : uint32_t { kBorder = 2, kTitle = 8 };
    const uint32_t hints[5] = {kFunctions | kDecorations, kResize | kMove | kMaximise,
                               kBorder | kTitle, 0, 0};
    const xcb_atom_t motif = internAtom(connection, "_MOTIF_WM_HINTS");
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, motif, motif, 32, 5, hints);
    xcb_flush(connection);
    setOpenboxToolBar(screen, true);
}

void showInMode(QWidget* screen, ScreenMode mode, const QRect& windowPlace)
{
    if (mode != ScreenMode::FullScreen)
        screen->setProperty(kModeProperty, int(mode));
    DesktopFit* fit = fitterOf(screen);
    const QRect available = availableArea(screen);
    const QMargins margins = frameMargins(screen);
    // Under Openbox a full screen is a normal window and every other mode a tool bar. The
    // window manager reads the type only when the window is mapped: a change unmaps it first.
    const bool fullScreen = mode == ScreenMode::FullScreen;
    if (screen->property(kFullScreenTypeProperty).toBool() != fullScreen) {
        screen->setProperty(kFullScreenTypeProperty, fullScreen);
        if (xcb_connection_t* connection = x11Connection();
            connection && underOpenbox(connection)) {
            if (screen->isVisible()) {
                screen->hide();
                waitUntilWithdrawn(connection, static_cast<xcb_window_t>(screen->winId()));
            }
            setOpenboxToolBar(screen, !fullScreen);
        }
    }
    const bool placed = compositorPlaces();
    switch (mode) {
    case ScreenMode::Window:
        if (placed) {
            // Out of the maximised or full screen state first: only then is the size its own.
            screen->showNormal();
            if (windowPlace.isValid())
                screen->resize(windowPlace.size());
            break;
        }
        if (windowPlace.isValid())
            screen->setGeometry(windowPlace);
        screen->showNormal();
        break;
    case ScreenMode::Maximised:
        // On Wayland Qt draws the title bar itself, always with a minimise button that no
        // window flag takes away and no compositor gives back: a maximised screen goes without.
        // Set before the first show only; a change of flags would map the window anew.
        if (placed && !screen->isVisible())
            screen->setWindowFlag(Qt::FramelessWindowHint, true);
        // Where the window manager does not maximise, the frame still fills the free area.
        if (!available.isEmpty() && !placed)
            screen->setGeometry(maximisedClientArea(available, margins));
        screen->showMaximized();
        break;
    case ScreenMode::FullScreen:
        screen->showFullScreen();
        break;
    }
    fit->restart();
}

void placeOver(QWidget* window, QWidget* owner)
{
    if (!compositorPlaces() || owner == nullptr)
        return;
    window->winId();
    owner->winId();
    window->windowHandle()->setTransientParent(owner->windowHandle());
}

void toggleFullScreen(QWidget* screen)
{
    if (screenModeOf(screen) == ScreenMode::FullScreen) {
        const QVariant before = screen->property(kModeBeforeFullProperty);
        showInMode(screen, before.isValid() ? ScreenMode(before.toInt()) : ScreenMode::Maximised,
                   screen->property(kPlaceBeforeFullProperty).toRect());
        return;
    }
    screen->setProperty(kModeBeforeFullProperty, int(screenModeOf(screen)));
    screen->setProperty(kPlaceBeforeFullProperty, screen->geometry());
    showInMode(screen, ScreenMode::FullScreen);
}

} // namespace ui
