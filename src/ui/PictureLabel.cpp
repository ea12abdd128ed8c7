#include "ui/PictureLabel.h"

#include "ui/PictureFile.h"

#include <QFileInfo>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace ui {

PictureLabel::PictureLabel(QWidget* parent) : QLabel(parent)
{
    setScaledContents(true);
}

PictureLabel::~PictureLabel() = default;

namespace {
// A raster picture is decoded once; its file is small too. Beyond the bounds of a drawing
// (readVectorFile), the picture comes from its raster file.
constexpr std::size_t kMaxRasterBytes = 8 * 1024 * 1024;
} // namespace

void PictureLabel::setPicture(const QString& file)
{
    // The old picture goes first, not after the new one has been made beside it.
    clear();
    const QFileInfo raster(file);
    const QString vectorFile = raster.path() + '/' + raster.completeBaseName() + ".svg";
    m_vector.reset();
    const QByteArray vector = readVectorFile(vectorFile);
    if (!vector.isEmpty()) {
        auto renderer = std::make_unique<QSvgRenderer>(vector);
        if (renderer->isValid())
            m_vector = std::move(renderer);
    }
    // A drawing is made at the size shown and needs no stretching: stretched, the label would
    // keep two more copies of it.
    setScaledContents(!m_vector);
    if (m_vector) {
        renderVector();
        return;
    }
    QPixmap picture;
    picture.loadFromData(readPictureFile(file, kMaxRasterBytes));
    setPixmap(picture);
}

void PictureLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    if (m_vector)
        renderVector();
}

void PictureLabel::renderVector()
{
    // At device resolution: on a screen with two device pixels to a pixel, twice as many.
    const qreal ratio = devicePixelRatioF();
    const QSize shown = contentsRect().size();
    if (shown.isEmpty())
        return;
    clear();
    QPixmap picture(shown * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    m_vector->render(&painter, QRectF(QPointF(0, 0), QSizeF(shown)));
    painter.end();
    setPixmap(picture);
}

} // namespace ui
