/*
 * Paints a table cell in two layers: the style draws the cell without its text, then
 * PatternCircles draws the letters as circles on top. Painting and size hint take the diameter
 * from the same font height, so they must change together.
 */
#include "progress/ui/PatternCirclesDelegate.h"

#include "progress/ui/PatternCircles.h"

#include <QApplication>
#include <QPainter>

namespace {
// The circles a little smaller than the row's text is high, with a margin of a quarter.
double diameterFor(const QStyleOptionViewItem& option)
{
    return option.fontMetrics.height() * 0.8;
}
} // namespace

void PatternCirclesDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    // Only this copy loses its text; the model keeps the letters, which are read again below for
    // the circles.
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    background.text.clear();
    QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &background, painter, option.widget);
    const double d = diameterFor(option);
    const QRectF room = QRectF(option.rect).adjusted(d / 4, 0, 0, 0);
    PatternCircles::paint(*painter, room, index.data().toString().toStdString(), d);
}

QSize PatternCirclesDelegate::sizeHint(const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const
{
    const double d = diameterFor(option);
    const int letters = static_cast<int>(index.data().toString().size());
    const QSize text = QStyledItemDelegate::sizeHint(option, index);
    // Each letter counts with its gap, between two margins: four letters at 16 ask for 4 + 80 + 4
    // + 1 = 89. The height stays that of a text row.
    return {static_cast<int>(d / 4 + letters * d * 1.25 + d / 4) + 1, text.height()};
}
