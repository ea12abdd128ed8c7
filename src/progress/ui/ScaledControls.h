#pragma once

#include <QString>

class QAbstractButton;
class QWidget;

namespace ui {
class LayoutScale;
}

// The round or square mark of an option or switch at the layout's scale, so that it stays
// beside its text as large as the text. After the button's font is set.
void scaleOptionMark(QAbstractButton* button, const ui::LayoutScale& scale);

// Asks where to save a file, in a dialog whose text and size follow the layout's scale; empty
// when the parent gives up.
QString chooseSaveFile(QWidget* parent, const QString& title, const QString& suggested,
                       const QString& filter, const ui::LayoutScale& scale);
