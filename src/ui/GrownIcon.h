#pragma once

#include <QIcon>

namespace ui {

// `icon` drawn at `size`: a theme's icon is never drawn larger than its largest picture, so at
// a large scale that one is grown to the size wanted (soft, but not a speck beside its text).
QIcon grownIcon(const QIcon& icon, QSize size, qreal devicePixelRatio);

} // namespace ui
