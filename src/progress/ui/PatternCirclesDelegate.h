#pragma once

#include <QStyledItemDelegate>

// Draws a table's pattern column as coloured circles (PatternCircles) in place of its letters;
// the letters stay the cell's text, for a screen reader and for copying.
class PatternCirclesDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
