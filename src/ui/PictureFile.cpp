/*
 * Reads picture bytes from compiled-in resources or from disk, a failed read giving an empty
 * array, and turns away vector drawings with too many elements.
 */
#include "ui/PictureFile.h"

#include "platform/FileRead.h"

#include <QFile>

#include <filesystem>

namespace ui {

namespace {
constexpr std::size_t kMaxVectorBytes = 256 * 1024;
constexpr qsizetype kMaxVectorElements = 2000;
} // namespace

QByteArray readPictureFile(const QString& file, std::size_t limit)
{
    if (file.startsWith(':')) { // compiled in
        QFile resource(file);
        return resource.open(QIODevice::ReadOnly) ? resource.readAll() : QByteArray();
    }
    const auto bytes = readWholeFile(std::filesystem::path(file.toStdString()), limit);
    return bytes ? QByteArray(bytes->data(), static_cast<qsizetype>(bytes->size())) : QByteArray();
}

QByteArray readVectorFile(const QString& file)
{
    QByteArray drawing = readPictureFile(file, kMaxVectorBytes);
    // End tags count too: an element with its own end tag makes two, so 1000 such pairs reach the
    // limit.
    return drawing.count('<') <= kMaxVectorElements ? drawing : QByteArray();
}

} // namespace ui
