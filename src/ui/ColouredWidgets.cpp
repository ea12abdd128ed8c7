/*
 * Builds labels and buttons whose colours are set per widget. Labels and backgrounds get theirs
 * through the palette, button faces through a style sheet, whose line widths are worked out from
 * the layout scale.
 */
#include "ui/ColouredWidgets.h"

#include "ui/FocusFrame.h"
#include "ui/LayoutScale.h"
#include "ui/ScreenColours.h"
#include "ui/Text.h"

#include <QLabel>
#include <QPalette>
#include <QPushButton>

namespace ui {

QColor toQColor(Rgb colour)
{
    return QColor(colour.r, colour.g, colour.b);
}

void setBackground(QWidget* widget, Rgb colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, toQColor(colour));
    widget->setPalette(palette);
    // Without this a plain child widget leaves its background unpainted and the palette colour
    // does not show.
    widget->setAutoFillBackground(true);
}

QLabel* makeLabel(QWidget* parent, const QString& text, QRect geometry, Rgb fore, const QFont& font,
                  const Rgb* back)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(geometry);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, toQColor(fore));
    label->setPalette(palette);
    if (back)
        setBackground(label, *back);
    else
        label->setAttribute(Qt::WA_TranslucentBackground);
    return label;
}

QString faceSheet(Rgb colour, const LayoutScale& scale)
{
    // The focus rule stands after the pressed rule with equal weight, so a button that is both
    // shows the focus border. The arg() calls fill %1 to %6 in order, so a new marker needs its
    // call at the matching place.
    return QString("QPushButton { background-color: %1; border: %2px solid #808080; border-radius: "
                   "%3px; color: #000000; outline: none; }"
                   "QPushButton:pressed { border: %4px solid #404040; }"
                   "QPushButton:focus { border: %5px solid %6; }")
        .arg(qs(colour.hex()))
        .arg(scale.linePixels(1))
        .arg(scale.linePixels(4))
        .arg(scale.linePixels(2))
        .arg(FocusFrame::pixels(scale))
        .arg(qs(screen_colours::kFocusFrame.hex()));
}

void setFaceColour(QWidget* widget, Rgb colour, const LayoutScale& scale)
{
    widget->setStyleSheet(faceSheet(colour, scale));
}

QPushButton* makeButton(QWidget* parent, const QString& text, QRect geometry, const QFont& font,
                        const Rgb* face, const LayoutScale& scale)
{
    auto* button = new QPushButton(text, parent);
    button->setGeometry(geometry);
    button->setFont(font);
    // With a null face the button keeps the look of the application's style.
    if (face)
        setFaceColour(button, *face, scale);
    return button;
}

} // namespace ui
