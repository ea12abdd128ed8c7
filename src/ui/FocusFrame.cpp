#include "ui/FocusFrame.h"

#include "ui/LayoutScale.h"
#include "ui/Makers.h"
#include "ui/ScreenColours.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

namespace ui {

FocusFrame::FocusFrame(QWidget* control) : QObject(control)
{
    control->installEventFilter(this);
}

int FocusFrame::pixels(const LayoutScale& scale)
{
    return scale.linePixels(3);
}

void FocusFrame::show(QWidget* control, const LayoutScale& scale)
{
    auto* frame = control->findChild<FocusFrame*>(QString(), Qt::FindDirectChildrenOnly);
    if (frame == nullptr)
        frame = new FocusFrame(control);
    frame->m_width = pixels(scale);
    control->update();
}

bool FocusFrame::eventFilter(QObject* watched, QEvent* event)
{
    // Lets the control paint itself, then paints the frame over it.
    if (event->type() != QEvent::Paint)
        return false;
    auto* control = static_cast<QWidget*>(watched);
    watched->event(event);
    if (control->hasFocus()) {
        QPainter painter(control);
        painter.setPen(QPen(toQColor(screen_colours::kFocusFrame), m_width, Qt::SolidLine,
                            Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        const qreal inset = m_width / 2.0;
        painter.drawRect(QRectF(control->rect()).adjusted(inset, inset, -inset, -inset));
    }
    return true;
}

} // namespace ui
