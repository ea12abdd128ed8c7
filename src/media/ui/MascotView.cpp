#include "media/ui/MascotView.h"

#include "platform/Twips.h"
#include "ui/PictureFile.h"
#include "ui/ScreenAccessibility.h"

#include <QFileInfo>
#include <QPaintEvent>
#include <QPainter>
#include <QSvgRenderer>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>

MascotView::MascotView(Dialogs& dialogs, QWidget* parent)
    : QWidget(parent), m_cycle(m_files, *this, dialogs), m_frameTimer(new QTimer(this))
{
    setObjectName("imgAnimGif");
    ui::exposeAs(this, QAccessible::Graphic);
    setAccessibleName("De beer");
    // It lies on the screen's plain ground and paints that itself: a tick then repaints the
    // mascot alone, not the screen and the box beneath it as well.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_frameTimer->setObjectName("tmrAnimGif");
    connect(m_frameTimer, &QTimer::timeout, this, &MascotView::showNextFrame);
    applyTimer();
}

MascotView::~MascotView() = default;

void MascotView::loadAnimation(const std::string& path)
{
    // No yield to the event loop while cutting: a second call could otherwise start inside the
    // first, and the cut is fast.
    if (m_cycle.loadAnimation(path) == LoadOutcome::NotFound)
        return;
    loadVectorFrames(path);
    // Drawn from the vectors, the GIF's own frames are not needed.
    if (!m_vectorFiles.empty())
        std::vector<std::optional<DecodedFrame>>().swap(m_pictures);
    applyTimer();
    update();
}

void MascotView::loadVectorFrames(const std::string& path)
{
    m_vectorFiles.clear();
    m_patches.clear();
    m_direct.forget();
    m_cacheSize = QSize();
    const QFileInfo gif(QString::fromStdString(path));
    const std::size_t count = m_cycle.elements().size();
    std::vector<QString> files;
    for (std::size_t k = 0; k < count; ++k) {
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, "-%02zu.svg", k + 1);
        const QString file = gif.path() + '/' + gif.completeBaseName() + suffix;
        // Read now to know that all are sound, and again for each size: a drawing's parsed
        // form is larger than the file and is needed only while it is drawn.
        if (!QSvgRenderer(ui::readVectorFile(file)).isValid())
            return; // all frames or none: the GIF's own frames then
        files.push_back(file);
    }
    m_vectorFiles = std::move(files);
}

namespace {
// A frame laid on the ground once, so that a tick copies finished pixels: no blending, and
// nothing that Qt would hand to its painting threads.
QImage drawnAt(const QString& file, const QSize& size, const QColor& ground)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(ground);
    QSvgRenderer drawing(ui::readVectorFile(file));
    QPainter painter(&picture);
    drawing.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    return picture;
}

// The smallest rectangle outside which two pictures of one size are the same.
QRect differingRect(const QImage& a, const QImage& b)
{
    int left = a.width(), right = -1, top = a.height(), bottom = -1;
    for (int y = 0; y < a.height(); ++y) {
        const auto* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        int x = 0;
        while (x < a.width() && p[x] == q[x])
            ++x;
        if (x == a.width())
            continue;
        int last = a.width() - 1;
        while (p[last] == q[last])
            --last;
        left = std::min(left, x);
        right = std::max(right, last);
        top = std::min(top, y);
        bottom = y;
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}
} // namespace

const MascotView::Patch* MascotView::vectorPatch(std::size_t element)
{
    // Drawn once per size and ground and kept: a resize (a new scale) draws them again as they
    // come.
    const qreal ratio = devicePixelRatioF();
    const QSize size = this->size() * ratio;
    const QColor ground = palette().window().color();
    if (size != m_cacheSize || ground != m_cacheGround ||
        m_patches.size() != m_vectorFiles.size()) {
        m_cacheSize = size;
        m_cacheGround = ground;
        m_patches.assign(m_vectorFiles.size(), std::nullopt);
        m_direct.forget();
    }
    if (size.isEmpty() || element >= m_patches.size())
        return nullptr;
    if (!m_patches[element]) {
        const QImage whole = drawnAt(m_vectorFiles[element], size, ground);
        Patch patch{whole.rect(), whole};
        const Patch* first = element == 0 ? nullptr : vectorPatch(0);
        // A part can be drawn on its own only where its edges fall on whole pixels.
        if (first && std::abs(ratio - std::round(ratio)) < 1e-9) {
            const int step = static_cast<int>(std::round(ratio));
            QRect rect = differingRect(first->picture, whole);
            if (!rect.isEmpty()) {
                rect.setLeft(rect.left() / step * step);
                rect.setTop(rect.top() / step * step);
                rect.setRight((rect.right() / step + 1) * step - 1);
                rect.setBottom((rect.bottom() / step + 1) * step - 1);
                rect &= whole.rect();
            }
            patch = Patch{rect, rect.isEmpty() ? QImage() : whole.copy(rect)};
        }
        patch.picture.setDevicePixelRatio(ratio);
        m_patches[element] = std::move(patch);
    }
    return &*m_patches[element];
}

std::size_t MascotView::frontElement() const
{
    // Each vector frame is the whole picture: the frontmost visible element is all there is to
    // draw.
    const auto& elements = m_cycle.elements();
    std::size_t front = 0;
    for (std::size_t k = 0; k < elements.size() && k < m_vectorFiles.size(); ++k)
        if (elements[k].visible)
            front = k;
    return front;
}

QRect MascotView::logicalRect(const QRect& device) const
{
    const qreal ratio = devicePixelRatioF();
    return QRectF(QPointF(device.topLeft()) / ratio, QSizeF(device.size()) / ratio).toRect();
}

void MascotView::showNextFrame()
{
    if (m_vectorFiles.empty()) {
        m_cycle.Tick();
        applyTimer();
        update();
        return;
    }
    const std::size_t before = frontElement();
    m_cycle.Tick();
    applyTimer();
    const std::size_t after = frontElement();
    if (after == before)
        return;
    // Only where the frame shown and the next one differ, each from the first frame.
    QRect changed;
    for (const std::size_t k : {before, after}) {
        const Patch* patch = vectorPatch(k);
        if (!patch) {
            update();
            return;
        }
        if (k != 0)
            changed |= logicalRect(patch->rect);
    }
    if (changed.isEmpty())
        return;
    // Straight to the screen where it can; else painted now rather than posted, as a posted
    // repaint wakes the event loop once more.
    const std::vector<ui::DirectRepaint::Piece> pieces = vectorPieces(changed);
    if (pieces.empty() || !m_direct.show(changed, pieces))
        repaint(changed);
}

void MascotView::applyTimer()
{
    // An interval of 0 does not tick, where a QTimer would fire on every pass of the loop.
    if (m_cycle.timerTicks())
        m_frameTimer->start(m_cycle.interval());
    else
        m_frameTimer->stop();
}

PictureOutcome MascotView::setPicture(std::size_t element, const CutFrame& frame)
{
    if (element == 0) // every load builds from element 0
        m_decodedPixels = 0;
    // A file of a few hundred bytes can declare a huge picture for each of many frames; all
    // frames together may decode to no more than one picture of the largest size, and a frame
    // beyond that is not decoded at all.
    const qint64 expected = decodedPixels(frame);
    m_decodedPixels += expected;
    if (m_decodedPixels > kMaxDecodedPixels)
        return PictureOutcome::OverBudget;
    auto decoded = decodeFrame(frame);
    if (!decoded)
        return PictureOutcome::Unreadable;
    // A frame may draw more than its screen said; what it drew counts.
    m_decodedPixels += std::max<qint64>(0, decoded->drawnPixels - expected);
    if (m_pictures.size() <= element)
        m_pictures.resize(element + 1);
    m_pictures[element] = std::move(decoded);
    return PictureOutcome::Set;
}

void MascotView::removePictures(std::size_t first)
{
    if (m_pictures.size() > first)
        m_pictures.resize(first);
}

void MascotView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    if (!m_vectorFiles.empty() && paintVectorFrames(painter, event->region()))
        return;
    painter.fillRect(event->rect(), palette().window());
    if (m_vectorFiles.empty())
        paintRasterFrames(painter);
}

std::vector<ui::DirectRepaint::Piece> MascotView::vectorPieces(const QRect& area)
{
    const std::size_t front = frontElement();
    const Patch* first = vectorPatch(0);
    const Patch* shown = front == 0 ? first : vectorPatch(front);
    if (!first || !shown)
        return {};
    const qreal ratio = devicePixelRatioF();
    const auto piece = [&](const QRect& target, const Patch& from, std::size_t element,
                           const QPoint& origin) {
        return ui::DirectRepaint::Piece{target, &from.picture, static_cast<int>(element),
                                        (target.topLeft() - origin) * ratio};
    };
    // The whole picture: a first frame, or any frame at a ratio that allows no parts.
    if (shown->rect == first->rect)
        return {piece(area, *shown, front, QPoint(0, 0))};
    // The frame's own part where it differs from the first, the first frame elsewhere.
    const QRect part = logicalRect(shown->rect);
    std::vector<ui::DirectRepaint::Piece> pieces;
    for (const QRect& outside : QRegion(area).subtracted(part))
        pieces.push_back(piece(outside, *first, 0, QPoint(0, 0)));
    if (const QRect inside = area & part; !inside.isEmpty())
        pieces.push_back(piece(inside, *shown, front, part.topLeft()));
    return pieces;
}

bool MascotView::paintVectorFrames(QPainter& painter, const QRegion& region)
{
    const qreal ratio = devicePixelRatioF();
    for (const QRect& area : region) {
        const std::vector<ui::DirectRepaint::Piece> pieces = vectorPieces(area);
        if (pieces.empty())
            return false;
        // Each piece is copied under a clip of one rectangle: under a clip of several, Qt
        // blends instead of copying and wakes its painting threads for it.
        for (const ui::DirectRepaint::Piece& piece : pieces) {
            painter.setClipRect(piece.target);
            if (piece.picture->size() == m_cacheSize)
                painter.drawImage(QPoint(0, 0), *piece.picture);
            else
                painter.drawImage(QRectF(piece.target), *piece.picture,
                                  QRectF(piece.source, QSizeF(piece.target.size()) * ratio));
        }
    }
    return true;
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