#include "ui/LayoutTable.h"

#include "ui/LayoutScale.h"

#include <QWidget>

#include <algorithm>

namespace ui {

void LayoutTable::move(const QWidget* widget, TwipsRect place)
{
    for (Entry& entry : m_entries)
        if (entry.widget == widget)
            entry.place = place;
}

void LayoutTable::apply(const LayoutScale& scale) const
{
    for (const Entry& entry : m_entries) {
        QWidget* widget = entry.widget;
        if (entry.font)
            widget->setFont(layoutFont(*entry.font, scale));
        if (entry.style)
            entry.style(widget, scale);
        QRect place = scale.rect(entry.place);
        if (entry.fit == Fit::Text)
            place.setSize(widget->sizeHint());
        else if (entry.fit == Fit::Height)
            place.setHeight(std::max(place.height(), widget->sizeHint().height()));
        widget->setGeometry(place);
    }
}

LayoutTable::Style sheet(std::function<QString(const LayoutScale&)> maker)
{
    return [maker = std::move(maker)](QWidget* widget, const LayoutScale& scale) {
        widget->setStyleSheet(maker(scale));
    };
}

} // namespace ui
