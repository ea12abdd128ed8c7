#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>

namespace ui {

// The bytes of a picture file (or of a compiled-in one, ":/..."): regular files only, read
// without ever waiting on opening one (a FIFO or a device at the name reads as nothing at
// once); nothing beyond `limit` bytes.
QByteArray readPictureFile(const QString& file, std::size_t limit);

// The drawing in an SVG file, when it lies within the bounds of the program's own drawings (some
// hundred elements in a few kilobytes); else nothing. A larger one would be drawn again at every
// size the screen takes, each time holding the screen.
QByteArray readVectorFile(const QString& file);

} // namespace ui
