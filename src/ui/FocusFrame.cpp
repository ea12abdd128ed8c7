#include "ui/FocusFrame.h"

#include "platform/Twips.h"
#include "ui/Makers.h"
#include "ui/ScreenColours.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

namespace ui {

int focusFramePixels()
{
    return linePixels(3);
}

namespace {
// Lets the control paint itself, then paints the frame over it.
class FocusFramePainter final : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        auto* control = static_cast<QWidget*>(watched);
        watched->event(event);
        if (control->hasFocus()) {
            QPainter painter(control);
            const int width = focusFramePixels();
            painter.setPen(QPen(toQColor(screen_colours::kFocusFrame), width, Qt::SolidLine,
                                Qt::SquareCap, Qt::MiterJoin));
            painter.setBrush(Qt::NoBrush);
            const qreal inset = width / 2.0;
            painter.drawRect(QRectF(control->rect()).adjusted(inset, inset, -inset, -inset));
        }
        return true;
    }
};
} // namespace

void showFocusFrame(QWidget* control)
{
    static FocusFramePainter painter;
    control->installEventFilter(&painter);
}

} // namespace ui
