#pragma once

#include "platform/Rgb.h"
#include "platform/Twips.h"
#include "ui/FocusFrame.h"
#include "ui/ScreenColours.h"
#include "ui/Text.h"

#include <QFont>
#include <QRect>
#include <QString>
#include <QStyle>

class QGroupBox;
class QWidget;

// A pale frame of a panel with its caption in the given colour; hidden until its panel opens.
void setUpPanelFrame(QGroupBox* frame, QRect geometry, const QFont& font, Rgb captionColour);
QGroupBox* makePanelFrame(QWidget* parent, const QString& caption, QRect geometry,
                          const QFont& font, Rgb captionColour);

// An option or switch of a panel (QRadioButton or QCheckBox) on the panel's pale background.
template <typename Button>
Button* makePanelOption(QWidget* frame, const QString& text, QRect geometry, const QFont& font,
                        Rgb fore)
{
    auto* button = new Button(text, frame);
    button->setGeometry(geometry);
    button->setFont(font);
    // The round or square indicator grows with the text, as the style draws it at scale 1.
    const int indicator =
        twips(button->style()->pixelMetric(QStyle::PM_IndicatorWidth) * kTwipsPerPixel);
    const QString kind = Button::staticMetaObject.className();
    // The blue frame, not the style's pale one, shows that it has the keyboard; the gap
    // between indicator and text grows with the scale too.
    button->setStyleSheet(
        QString("%1 { background-color: %2; color: %3; outline: none; spacing: %5px; } "
                "%1::indicator { width: %4px; height: %4px; }")
            .arg(kind, ui::qs(screen_colours::kPaleYellow.hex()), ui::qs(fore.hex()))
            .arg(indicator)
            .arg(twips(6 * kTwipsPerPixel)));
    ui::showFocusFrame(button);
    return button;
}
