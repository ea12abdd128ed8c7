#include "ui/FocusFrame.h"

#include "ui/ColouredWidgets.h"
#include "ui/LayoutScale.h"
#include "ui/ScreenColours.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QPainter>
#include <QWidget>

namespace ui {

FocusFrame::FocusFrame(QWidget* control) : QObject(control), m_control(control)
{
    control->installEventFilter(this);
    // A scroll area's inside is its viewport, which covers the control's own painting: the
    // frame is drawn by a see-through child above the viewport and the scroll bars.
    if (qobject_cast<QAbstractScrollArea*>(control) != nullptr) {
        m_overlay = new QWidget(control);
        m_overlay->setObjectName("zommelFocusFrame");
        m_overlay->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_overlay->setAttribute(Qt::WA_NoSystemBackground);
        m_overlay->setFocusPolicy(Qt::NoFocus);
        m_overlay->setGeometry(control->rect());
        m_overlay->installEventFilter(this);
        m_overlay->show();
        m_overlay->raise();
    }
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
    if (frame->m_overlay != nullptr)
        frame->m_overlay->update();
}

void FocusFrame::showOnEveryTabStop(QWidget* screen, const LayoutScale& scale)
{
    for (QWidget* control : screen->findChildren<QWidget*>()) {
        if ((control->focusPolicy() & Qt::TabFocus) == 0 ||
            control->objectName() == "zommelFocusFrame")
            continue;
        // The parts of a control (a table's corner button, a chart's inside) are not stops.
        bool part = false;
        for (QWidget* up = control->parentWidget(); up != nullptr && up != screen;
             up = up->parentWidget())
            part = part || (up->focusPolicy() & Qt::TabFocus) != 0;
        if (!part)
            show(control, scale);
    }
}

void FocusFrame::paintFrame(QWidget* surface) const
{
    QPainter painter(surface);
    painter.setPen(QPen(toQColor(screen_colours::kFocusFrame), m_width, Qt::SolidLine,
                        Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    const qreal inset = m_width / 2.0;
    painter.drawRect(QRectF(surface->rect()).adjusted(inset, inset, -inset, -inset));
}

bool FocusFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_overlay) {
        if (event->type() == QEvent::Paint && m_control->hasFocus())
            paintFrame(m_overlay);
        return event->type() == QEvent::Paint;
    }
    if (m_overlay != nullptr) {
        switch (event->type()) {
        case QEvent::Resize:
            m_overlay->setGeometry(m_control->rect());
            break;
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            m_overlay->update();
            break;
        case QEvent::ChildAdded:
            // Kept above whatever the control adds later (a chart's scene view, a scroll bar).
            m_overlay->raise();
            break;
        default:
            break;
        }
        return false;
    }
    // Lets the control paint itself, then paints the frame over it.
    if (event->type() != QEvent::Paint)
        return false;
    watched->event(event);
    if (m_control->hasFocus())
        paintFrame(m_control);
    return true;
}

} // namespace ui
