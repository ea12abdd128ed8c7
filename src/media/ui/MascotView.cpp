#include "media/ui/MascotView.h"

#include "platform/Twips.h"

#include <QPainter>
#include <QTimer>

MascotView::MascotView(Dialogs& dialogs, QWidget* parent)
    : QWidget(parent), m_cycle(m_files, *this, dialogs), m_frameTimer(new QTimer(this))
{
    setObjectName("imgAnimGif");
    m_frameTimer->setObjectName("tmrAnimGif");
    connect(m_frameTimer, &QTimer::timeout, this, &MascotView::tmrAnimGifTimer);
    applyTimer();
}

void MascotView::LoadAnimation(const std::string& path)
{
    // No yield to the event loop while cutting: a second call could otherwise start inside the
    // first, and the cut is fast.
    if (m_cycle.LoadAnimation(path) == LoadOutcome::NotFound)
        return;
    applyTimer();
    update();
}

void MascotView::tmrAnimGifTimer()
{
    m_cycle.Tick();
    applyTimer();
    update();
}

void MascotView::applyTimer()
{
    // An interval of 0 does not tick, where a QTimer would fire on every pass of the loop.
    if (m_cycle.timerTicks())
        m_frameTimer->start(m_cycle.interval());
    else
        m_frameTimer->stop();
}

bool MascotView::setPicture(std::size_t element, const CutFrame& frame)
{
    if (element == 0) // every load builds from element 0
        m_decodedPixels = 0;
    // A file of a few hundred bytes can declare a huge picture for each of many frames; all
    // frames together may decode to no more than one picture of the largest size, and a frame
    // beyond that is not decoded at all.
    m_decodedPixels += decodedPixels(frame);
    if (m_decodedPixels > kMaxDecodedPixels)
        return false;
    auto decoded = decodeFrame(frame);
    if (!decoded)
        return false;
    if (m_pictures.size() <= element)
        m_pictures.resize(element + 1);
    m_pictures[element] = std::move(decoded);
    return true;
}

void MascotView::removePictures(std::size_t first)
{
    if (m_pictures.size() > first)
        m_pictures.resize(first);
}

void MascotView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The frames are rasters: at a larger scale they are drawn smoothly, not in blocks.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const auto& elements = m_cycle.elements();
    const MascotElement& base = elements.front();
    // Element 0 first, then every visible later element in front of the ones before it.
    for (std::size_t k = 0; k < elements.size() && k < m_pictures.size(); ++k) {
        if (!elements[k].visible || !m_pictures[k])
            continue;
        const DecodedFrame& picture = *m_pictures[k];
        const double sx = double(width()) / picture.screen.width();
        const double sy = double(height()) / picture.screen.height();
        // Element 0 keeps its place, so its frame sits at its own offset; a later element has
        // been moved by its frame's offset already.
        const QPointF origin = k == 0
                                   ? QPointF(picture.rect.topLeft())
                                   : QPointF(double(elements[k].left - base.left) / kTwipsPerPixel,
                                             double(elements[k].top - base.top) / kTwipsPerPixel);
        const QRectF target(origin.x() * sx, origin.y() * sy, picture.rect.width() * sx,
                            picture.rect.height() * sy);
        painter.drawImage(target, picture.image);
    }
}
