/*
 * Puts ready-made pictures on the screen without a paint event by writing them twice: into the
 * window's backing store, and onto the window itself from copies kept in the X server. show()
 * checks that this route is open, gets the server copy of each piece, fills the store and then
 * sends the copy requests. The server copies and the graphics context belong to one window id and
 * are dropped when another appears. As store and window receive the same pixels, a later flush of
 * the store by Qt brings back the same picture.
 */
#include "ui/DirectRepaint.h"
#include "ui/X11Connection.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QImage>
#include <QSysInfo>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace ui {

namespace {
// xcb hands out replies and errors as malloc'ed blocks that the caller must release with free().
template <typename Reply> using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

// The visual of `visualId` at `depth` on any screen of the display.
const xcb_visualtype_t* findVisual(const xcb_setup_t* setup, std::uint8_t depth,
                                   xcb_visualid_t visualId)
{
    for (auto screen = xcb_setup_roots_iterator(setup); screen.rem; xcb_screen_next(&screen))
        for (auto depths = xcb_screen_allowed_depths_iterator(screen.data); depths.rem;
             xcb_depth_next(&depths)) {
            if (depths.data->depth != depth)
                continue;
            for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem;
                 xcb_visualtype_next(&visuals))
                if (visuals.data->visual_id == visualId)
                    return visuals.data;
        }
    return nullptr;
}
} // namespace

DirectRepaint::DirectRepaint(QWidget& widget) : m_widget(widget) {}

DirectRepaint::~DirectRepaint()
{
    // Without an application object there is no connection to ask for, so nothing is released
    // here.
    if (qGuiApp == nullptr)
        return;
    forget();
    if (xcb_connection_t* connection = x11Connection(); connection && m_context != 0) {
        xcb_free_gc(connection, m_context);
        xcb_flush(connection);
    }
}

// A zero entry stands for a picture that got no pixmap, so there is nothing to free for it.
// Clearing the map also lets such pictures be tried again.
void DirectRepaint::forget()
{
    xcb_connection_t* connection = x11Connection();
    for (const auto& [key, pixmap] : m_pixmaps)
        if (connection && pixmap != 0)
            xcb_free_pixmap(connection, pixmap);
    m_pixmaps.clear();
}

// Answers from memory while the window id stays the same. A new id discards the pixmaps and
// context made for the old one and runs the checks again. Needs a live connection, which show()
// has checked before calling.
bool DirectRepaint::screenTakesPictures(std::uint32_t window)
{
    if (window == m_window)
        return m_windowUsable;
    forget();
    xcb_connection_t* connection = x11Connection();
    if (m_context != 0)
        xcb_free_gc(connection, m_context);
    m_context = 0;
    m_window = window;
    // Set before the checks, so that each early return leaves a remembered no for this window.
    m_windowUsable = false;
    // The pictures hold 32-bit pixels 0xAARRGGBB in the machine's order: the screen must take
    // exactly those, as a depth-24 true-colour window whose pixmaps have 32 bits a pixel.
    const xcb_setup_t* setup = xcb_get_setup(connection);
    if (QSysInfo::ByteOrder != QSysInfo::LittleEndian ||
        setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST)
        return false;
    const ReplyPtr<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr),
        &std::free);
    const ReplyPtr<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window),
                                        nullptr),
        &std::free);
    if (!geometry || !attributes || geometry->depth != 24)
        return false;
    const xcb_visualtype_t* visual = findVisual(setup, geometry->depth, attributes->visual);
    if (visual == nullptr || visual->_class != XCB_VISUAL_CLASS_TRUE_COLOR ||
        visual->red_mask != 0xFF0000 || visual->green_mask != 0xFF00 || visual->blue_mask != 0xFF)
        return false;
    bool pixels32 = false;
    for (auto format = xcb_setup_pixmap_formats_iterator(setup); format.rem;
         xcb_format_next(&format))
        if (format.data->depth == geometry->depth)
            pixels32 = format.data->bits_per_pixel == 32 && format.data->scanline_pad == 32;
    if (!pixels32)
        return false;
    m_depth = geometry->depth;
    m_context = xcb_generate_id(connection);
    // With graphics exposures left on, the server would answer each xcb_copy_area with an event.
    const std::uint32_t noExposures = 0;
    xcb_create_gc(connection, m_context, window, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
    m_windowUsable = true;
    return true;
}

// Looks for visible widgets over rect, which is in m_widget's coordinates: first its own children,
// then, level by level up to the window, the siblings stacked above. Copying onto the window would
// draw across them. Bounding rectangles are compared, so a widget that only partly fills its own
// still counts.
bool DirectRepaint::covered(const QRect& rect) const
{
    for (const QObject* child : m_widget.children()) {
        const auto* inside = qobject_cast<const QWidget*>(child);
        if (inside && !inside->isWindow() && inside->isVisible() &&
            inside->geometry().intersects(rect))
            return true;
    }
    // Siblings are stacked in the order of their parent's children: those after lie above.
    for (const QWidget* level = &m_widget; !level->isWindow(); level = level->parentWidget()) {
        const QWidget* parent = level->parentWidget();
        // Mapped from m_widget itself at each level, not from the level below: with the widget at
        // (10, 20) in its parent, a rect at (5, 5) is tested at (15, 25).
        const QRect inParent = rect.translated(m_widget.mapTo(parent, QPoint(0, 0)));
        const QObjectList& siblings = parent->children();
        const auto self = std::find(siblings.begin(), siblings.end(), level);
        for (auto it = self == siblings.end() ? self : self + 1; it != siblings.end(); ++it) {
            const auto* above = qobject_cast<const QWidget*>(*it);
            if (above && !above->isWindow() && above->isVisible() &&
                above->geometry().intersects(inParent))
                return true;
        }
    }
    return false;
}

// Returns the pixmap for a piece, uploading it at first use, or 0 when that cannot be done. A
// known key is answered without looking at the picture, so changed pixels need a new key or a
// forget(). Failures are kept as 0 too and not tried again on each show.
std::uint32_t DirectRepaint::serverCopy(const Piece& piece)
{
    if (const auto known = m_pixmaps.find(piece.key); known != m_pixmaps.end())
        return known->second;
    std::uint32_t& kept = m_pixmaps[piece.key];
    const QImage& picture = *piece.picture;
    // X11 copy offsets are signed 16-bit numbers, hence the limit of 0x7FFF.
    if (picture.isNull() || picture.devicePixelRatio() != 1.0 || picture.width() > 0x7FFF ||
        picture.height() > 0x7FFF || picture.format() != QImage::Format_RGB32)
        return kept = 0;
    xcb_connection_t* connection = x11Connection();
    const xcb_pixmap_t pixmap = xcb_generate_id(connection);
    const ReplyPtr<xcb_generic_error_t> refused(
        xcb_request_check(connection,
                          xcb_create_pixmap_checked(connection, m_depth, pixmap, m_window,
                                                    static_cast<std::uint16_t>(picture.width()),
                                                    static_cast<std::uint16_t>(picture.height()))),
        &std::free);
    if (refused)
        return kept = 0;
    // Rows of 32-bit pixels lie end to end in the picture, as the server takes them.
    const std::size_t rowBytes = static_cast<std::size_t>(picture.bytesPerLine());
    // The server gives its limit in units of four bytes. At 65535 units, less the 24-byte request
    // header, 262116 bytes remain; a picture 800 pixels wide has rows of 3200 bytes, so 81 rows go
    // in one put. The minimum of 1 keeps the loop below moving forward.
    const std::size_t requestBytes =
        static_cast<std::size_t>(xcb_get_maximum_request_length(connection)) * 4 -
        sizeof(xcb_put_image_request_t);
    const int rowsPerPut = static_cast<int>(std::max<std::size_t>(1, requestBytes / rowBytes));
    for (int top = 0; top < picture.height(); top += rowsPerPut) {
        const int rows = std::min(rowsPerPut, picture.height() - top);
        xcb_put_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, m_context,
                      static_cast<std::uint16_t>(picture.width()), static_cast<std::uint16_t>(rows),
                      0, static_cast<std::int16_t>(top), 0, m_depth,
                      static_cast<std::uint32_t>(rows * rowBytes), picture.constScanLine(top));
    }
    return kept = pixmap;
}

// Every false return comes before anything is copied to the window. Parts of area that no piece
// covers are left as they are.
bool DirectRepaint::show(const QRect& area, const std::vector<Piece>& pieces)
{
    if (area.isEmpty() || x11Connection() == nullptr || !m_widget.isVisible() ||
        !m_widget.updatesEnabled() || !m_widget.rect().contains(area))
        return false;
    QWidget* top = m_widget.window();
    QWindow* handle = top->windowHandle();
    // internalWinId() gives 0 when there is no native window yet, where winId() would create one.
    const WId window = top->internalWinId();
    QBackingStore* store = top->backingStore();
    if (handle == nullptr || !handle->isExposed() || handle->devicePixelRatio() != 1.0 ||
        window == 0 || store == nullptr || top->isMinimized() || covered(area))
        return false;
    const QPoint offset = m_widget.mapTo(top, QPoint(0, 0));
    const QRect inWindow = area.translated(offset);
    if (!QRect(QPoint(0, 0), store->size()).contains(inWindow) ||
        !screenTakesPictures(static_cast<std::uint32_t>(window)))
        return false;
    // Each piece is checked before painting begins, so one bad piece cannot leave a half-drawn
    // area. The order matches pieces, as the copy loop at the end pairs them by index.
    std::vector<std::uint32_t> sources;
    for (const Piece& piece : pieces) {
        sources.push_back(serverCopy(piece));
        if (sources.back() == 0 || !area.contains(piece.target) ||
            !piece.picture->rect().contains(QRect(piece.source, piece.target.size())))
            return false;
    }

    // Painted through the backing store's own begin and end, which wait for the server where it
    // may still be reading that place.
    store->beginPaint(QRegion(inWindow));
    QImage* image = nullptr;
    // The cast below holds only for a store that paints into a QImage, which devType() tells.
    if (QPaintDevice* device = store->paintDevice();
        device && device->devType() == QInternal::Image)
        image = static_cast<QImage*>(device);
    const bool usable = image != nullptr && image->devicePixelRatio() == 1.0 &&
                        image->rect().contains(inWindow) &&
                        (image->format() == QImage::Format_ARGB32_Premultiplied ||
                         image->format() == QImage::Format_RGB32);
    // Each piece row by row, as Qt's own painting copies an opaque picture.
    if (usable)
        for (const Piece& piece : pieces) {
            const QRect target = piece.target.translated(offset);
            const std::size_t rowBytes = static_cast<std::size_t>(target.width()) * 4;
            for (int row = 0; row < target.height(); ++row)
                std::memcpy(image->scanLine(target.y() + row) +
                                static_cast<std::size_t>(target.x()) * 4,
                            piece.picture->constScanLine(piece.source.y() + row) +
                                static_cast<std::size_t>(piece.source.x()) * 4,
                            rowBytes);
        }
    // Also reached when the image was not usable, since each beginPaint() needs its endPaint().
    store->endPaint();
    if (!usable)
        return false;
    xcb_connection_t* connection = x11Connection();
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        const QRect target = pieces[k].target.translated(offset);
        xcb_copy_area(connection, sources[k], static_cast<std::uint32_t>(window), m_context,
                      static_cast<std::int16_t>(pieces[k].source.x()),
                      static_cast<std::int16_t>(pieces[k].source.y()),
                      static_cast<std::int16_t>(target.x()), static_cast<std::int16_t>(target.y()),
                      static_cast<std::uint16_t>(target.width()),
                      static_cast<std::uint16_t>(target.height()));
    }
    // xcb buffers requests; without the flush the copies could wait there until something else
    // sends them.
    xcb_flush(connection);
    return true;
}

} // namespace ui
