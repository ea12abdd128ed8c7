#include "ui/LayoutBox.h"

#include "platform/Twips.h"
#include "ui/Rescale.h"

#include <QEvent>

#include <algorithm>

namespace ui {

LayoutBox::LayoutBox(QWidget* screen, int widthTwips, int heightTwips)
    : QWidget(screen), m_widthTwips(widthTwips), m_heightTwips(heightTwips)
{
    setObjectName("layoutBox");
    resize(twips(widthTwips), twips(heightTwips));
    screen->installEventFilter(this);
}

void LayoutBox::rescale(double from)
{
    resize(twips(m_widthTwips), twips(m_heightTwips));
    rescaleWidgets(this, from);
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
