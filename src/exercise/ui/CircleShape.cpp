#include "exercise/ui/CircleShape.h"

#include "exercise/Palette.h"
#include "exercise/ui/ColourSymbols.h"
#include "platform/Twips.h"
#include "ui/ColouredWidgets.h"
#include "ui/FocusFrame.h"
#include "ui/ScreenColours.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

CircleShape::CircleShape(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void CircleShape::setFill(Rgb colour)
{
    if (colour == m_fill)
        return;
    m_fill = colour;
    nameAfterColour();
    update();
}

void CircleShape::setSymbolShown(bool shown)
{
    if (shown == m_symbolShown)
        return;
    m_symbolShown = shown;
    update();
}

void CircleShape::makePressable()
{
    m_pressable = true;
    // Tab only: a click must not leave a focus frame behind.
    setFocusPolicy(Qt::TabFocus);
    nameAfterColour();
}

void CircleShape::press()
{
    if (m_pressable && isEnabled())
        Q_EMIT clicked();
}

void CircleShape::setPlace(const QString& place)
{
    m_place = place;
    nameAfterColour();
}

void CircleShape::nameAfterColour()
{
    const auto choice = colour_symbols::choiceOf(m_fill);
    const QString colour =
        choice ? QString(ChoiceNames[static_cast<std::size_t>(*choice)]) : QStringLiteral("leeg");
    const QString name = m_place.isEmpty() ? colour : m_place + ": " + colour;
    // Set only when it changes: every new name is announced to screen readers.
    if ((m_pressable || !m_place.isEmpty()) && name != accessibleName())
        setAccessibleName(name);
}

void CircleShape::setScale(const ui::LayoutScale& scale)
{
    m_scale = scale;
    update();
}

void CircleShape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The outline is one pixel at scale 1 and grows with the scale.
    const qreal outline = std::max(1.0, m_scale.factor());
    painter.setPen(QPen(ui::toQColor(screen_colours::kBlack), outline));
    painter.setBrush(ui::toQColor(m_fill));
    const qreal inset = outline / 2;
    const QRectF circle = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    painter.drawEllipse(circle);

    if (m_symbolShown) {
        if (const auto choice = colour_symbols::choiceOf(m_fill)) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(colour_symbols::symbolColour(m_fill));
            painter.drawPath(colour_symbols::symbolPath(*choice, circle));
        }
    }
    if (hasFocus()) {
        // A ring over the rim, in the blue of every focus frame.
        const qreal ring = ui::FocusFrame::pixels(m_scale);
        painter.setPen(QPen(ui::toQColor(screen_colours::kFocusFrame), ring));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QRectF(rect()).adjusted(ring / 2, ring / 2, -ring / 2, -ring / 2));
    }
}

void CircleShape::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        Q_EMIT clicked();
}

void CircleShape::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (m_pressable && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        if (!event->isAutoRepeat())
            press();
        return;
    }
    QWidget::keyPressEvent(event);
}
