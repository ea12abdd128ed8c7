#include "ui/LayoutBox.h"

#include "ui/LayoutScale.h"

#include <QEvent>

#include <algorithm>

namespace ui {

LayoutBox::LayoutBox(QWidget* screen, int widthTwips, int heightTwips, const LayoutScale& scale)
    : QWidget(screen), m_widthTwips(widthTwips), m_heightTwips(heightTwips)
{
    setObjectName("layoutBox");
    resize(scale.px(widthTwips), scale.px(heightTwips));
    screen->installEventFilter(this);
}

void LayoutBox::setScale(const LayoutScale& scale)
{
    resize(scale.px(m_widthTwips), scale.px(m_heightTwips));
    centre();
}

void LayoutBox::centre()
{
    const QWidget* screen = parentWidget();
    move(std::max(0, (screen->width() - width()) / 2),
         std::max(0, (screen->height() - height()) / 2));
}

bool LayoutBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        centre();
    return QWidget::eventFilter(watched, event);
}

} // namespace ui
