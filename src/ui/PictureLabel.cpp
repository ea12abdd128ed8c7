#include "ui/PictureLabel.h"

#include "platform/FileRead.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <filesystem>

namespace ui {

PictureLabel::PictureLabel(QWidget* parent) : QLabel(parent)
{
    setScaledContents(true);
}

PictureLabel::~PictureLabel() = default;

namespace {
// The pictures are drawings of some hundred elements in a few kilobytes. A larger source would
// be drawn again at every size the screen takes, each time holding the screen: beyond these
// limits the picture comes from its raster file instead.
constexpr std::size_t kMaxVectorBytes = 256 * 1024;
constexpr qsizetype kMaxVectorElements = 2000;
// A raster picture is decoded once; its file is small too.
constexpr std::size_t kMaxRasterBytes = 8 * 1024 * 1024;

QByteArray readPicture(const QString& file, std::size_t limit)
{
    if (file.startsWith(':')) { // compiled in
        QFile resource(file);
        return resource.open(QIODevice::ReadOnly) ? resource.readAll() : QByteArray();
    }
    // Regular files only, never waiting on opening one (a FIFO in place of a picture).
    const auto bytes = readWholeFile(std::filesystem::path(file.toStdString()), limit);
    return bytes ? QByteArray(bytes->data(), static_cast<qsizetype>(bytes->size())) : QByteArray();
}
} // namespace

void PictureLabel::setPicture(const QString& file)
{
    // The old picture goes first, not after the new one has been made beside it.
    clear();
    const QFileInfo raster(file);
    const QString vectorFile = raster.path() + '/' + raster.completeBaseName() + ".svg";
    m_vector.reset();
    const QByteArray vector = readPicture(vectorFile, kMaxVectorBytes);
    if (!vector.isEmpty() && vector.count('<') <= kMaxVectorElements) {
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
    picture.loadFromData(readPicture(file, kMaxRasterBytes));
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
