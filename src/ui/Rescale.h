#pragma once

class QRect;
class QWidget;

namespace ui {

// Places, fonts and style sheet line widths of every widget under root, placed at scale `from`,
// drawn again at the run's scale. A widget moved by its screen since the last rescale is taken
// from where it stands now.
void rescaleWidgets(QWidget* root, double from);

// Moves a widget where its screen fits it around its text at this scale, without taking that
// place as the layout's own: the next rescale starts again from the layout.
void placeFitted(QWidget* widget, const QRect& place);

} // namespace ui
