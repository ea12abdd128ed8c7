#pragma once

#include <QPoint>
#include <QRect>

#include <cstdint>
#include <map>
#include <vector>

class QImage;
class QWidget;

namespace ui {

// Shows parts of pictures in a widget that nothing lies over, at once, on an X11 screen: each
// picture is kept on the X server as well, the first time it is shown there, and a part of it
// is then copied on the server, while the same part is painted into the window's backing store
// as Qt would have painted it, for Qt's later flushes of that place (a window uncovered, say).
// Qt's own way puts the pixels through shared memory and, before its next paint of the same
// place, waits for the X server to answer that it has read them: a round trip between two
// threads and the server that, for each frame of a small animation, costs more than the frame.
// Where it cannot be used (another platform, a scaled or unusual screen, a widget that another
// covers in part, a window not shown) it does nothing and says so: the caller repaints as usual.
class DirectRepaint {
public:
    // A part of a picture: `picture` (opaque, QImage::Format_RGB32, drawn at 1:1) shown at
    // `target` (the widget's own coordinates) from `source` (its top left in the picture). The
    // same `key` means the same picture until forget().
    struct Piece {
        QRect target;
        const QImage* picture;
        int key;
        QPoint source;
    };

    explicit DirectRepaint(QWidget& widget);
    ~DirectRepaint();
    DirectRepaint(const DirectRepaint&) = delete;
    DirectRepaint& operator=(const DirectRepaint&) = delete;

    // The pieces must cover `area`; false when nothing was done.
    bool show(const QRect& area, const std::vector<Piece>& pieces);
    // The pictures changed: the server's copies go.
    void forget();

private:
    bool screenTakesPictures(std::uint32_t window);
    bool covered(const QRect& rect) const;
    std::uint32_t serverCopy(const Piece& piece);

    QWidget& m_widget;
    // Of the window the checks were made for: its id, and the drawing context made for it.
    std::uint32_t m_window = 0;
    bool m_windowUsable = false;
    std::uint8_t m_depth = 0;
    std::uint32_t m_context = 0;
    std::map<int, std::uint32_t> m_pixmaps; // by key; 0 where the server refused one
};

} // namespace ui
