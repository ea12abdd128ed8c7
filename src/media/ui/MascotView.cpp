#include "media/ui/MascotView.h"

#include "platform/Twips.h"

#include <QFileInfo>
#include <QPainter>
#include <QSvgRenderer>
#include <QTimer>

#include <algorithm>
#include <cstdio>

MascotView::MascotView(Dialogs& dialogs, QWidget* parent)
    : QWidget(parent), m_cycle(m_files, *this, dialogs), m_frameTimer(new QTimer(this))
{
    setObjectName("imgAnimGif");
    m_frameTimer->setObjectName("tmrAnimGif");
    connect(m_frameTimer, &QTimer::timeout, this, &MascotView::tmrAnimGifTimer);
    applyTimer();
}

MascotView::~MascotView() = default;

void MascotView::LoadAnimation(const std::string& path)
{
    // No yield to the event loop while cutting: a second call could otherwise start inside the
    // first, and the cut is fast.
    if (m_cycle.LoadAnimation(path) == LoadOutcome::NotFound)
        return;
    loadVectorFrames(path);
    applyTimer();
    update();
}

void MascotView::loadVectorFrames(const std::string& path)
{
    m_vectorFrames.clear();
    m_vectorCache.clear();
    m_cacheSize = QSize();
    const QFileInfo gif(QString::fromStdString(path));
    const std::size_t count = m_cycle.elements().size();
    std::vector<std::unique_ptr<QSvgRenderer>> frames;
    for (std::size_t k = 0; k < count; ++k) {
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, "-%02zu.svg", k + 1);
        const QString file = gif.path() + '/' + gif.completeBaseName() + suffix;
        if (!QFileInfo::exists(file))
            return; // all frames or none: the GIF's own frames then
        auto renderer = std::make_unique<QSvgRenderer>(file);
        if (!renderer->isValid())
            return;
        frames.push_back(std::move(renderer));
    }
    m_vectorFrames = std::move(frames);
}

const QPixmap& MascotView::vectorFrame(std::size_t element)
{
    // Drawn once per size and kept: a resize (a new scale) draws them again as they come.
    const qreal ratio = devicePixelRatioF();
    const QSize size = this->size() * ratio;
    if (size != m_cacheSize || m_vectorCache.size() != m_vectorFrames.size()) {
        m_cacheSize = size;
        m_vectorCache.assign(m_vectorFrames.size(), QPixmap());
    }
    QPixmap& picture = m_vectorCache[element];
    if (picture.isNull() && !size.isEmpty()) {
        picture = QPixmap(size);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        m_vectorFrames[element]->render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
        painter.end();
        picture.setDevicePixelRatio(ratio);
    }
    return picture;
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
    const qint64 expected = decodedPixels(frame);
    m_decodedPixels += expected;
    if (m_decodedPixels > kMaxDecodedPixels)
        return false;
    auto decoded = decodeFrame(frame);
    if (!decoded)
        return false;
    // A frame may draw more than its screen said; what it drew counts.
    m_decodedPixels += std::max<qint64>(0, decoded->drawnPixels - expected);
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
    const auto& elements = m_cycle.elements();
    if (!m_vectorFrames.empty()) {
        // Each vector frame is the whole picture: the frontmost visible element is all there is
        // to draw.
        std::size_t front = 0;
        for (std::size_t k = 0; k < elements.size() && k < m_vectorFrames.size(); ++k)
            if (elements[k].visible)
                front = k;
        if (front < m_vectorFrames.size())
            painter.drawPixmap(QPoint(0, 0), vectorFrame(front));
        return;
    }
    paintRasterFrames(painter);
}

void MascotView::paintRasterFrames(QPainter& painter)
{
    const auto& elements = m_cycle.elements();
    if (elements.empty() || m_pictures.empty() || !m_pictures.front())
        return;
    const MascotElement& base = elements.front();
    const QSize screen = m_pictures.front()->screen;
    if (screen.isEmpty())
        return;
    // The frames are stacked at the file's own size first and the result scaled once: scaled
    // one by one, the soft edges of a frame would let the frame beneath show through. A file
    // that declares a screen larger than the view is stacked at the view's size instead (each
    // frame reduced without smoothing, so no edge goes soft): nothing larger is ever filled.
    const QSize canvasSize = screen.boundedTo(size().expandedTo(QSize(1, 1)));
    QImage canvas(canvasSize, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        QPainter stack(&canvas);
        if (canvasSize != screen)
            stack.scale(double(canvasSize.width()) / screen.width(),
                        double(canvasSize.height()) / screen.height());
        // Element 0 first, then every visible later element in front of the ones before it.
        for (std::size_t k = 0; k < elements.size() && k < m_pictures.size(); ++k) {
            if (!elements[k].visible || !m_pictures[k])
                continue;
            const DecodedFrame& picture = *m_pictures[k];
            // Element 0 keeps its place, so its frame sits at its own offset; a later element
            // has been moved by its frame's offset already.
            const QPoint origin = k == 0 ? picture.rect.topLeft()
                                         : QPoint((elements[k].left - base.left) / kTwipsPerPixel,
                                                  (elements[k].top - base.top) / kTwipsPerPixel);
            stack.drawImage(origin, picture.image);
        }
    }
    // At a larger scale the stacked raster is drawn smoothly, not in blocks.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(QPointF(0, 0), QSizeF(size())), canvas);
}