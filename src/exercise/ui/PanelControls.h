#pragma once

#include "platform/Rgb.h"
#include "platform/Twips.h"
#include "ui/FocusFrame.h"
#include "ui/Text.h"

#include <QFont>
#include <QRect>
#include <QString>
#include <QStyle>

class QGroupBox;
class QWidget;

// The main screen's own colours, shared by its parts.
namespace screen_colours {
inline constexpr Rgb kNavy = rgbFromHex(0x000080);
inline constexpr Rgb kBlue = rgbFromHex(0x0000FF);
inline constexpr Rgb kDarkRed = rgbFromHex(0xC00000);
inline constexpr Rgb kPaleYellow = rgbFromHex(0xFFFFC0);
inline constexpr Rgb kGreen = rgbFromHex(0x00FF00);
inline constexpr Rgb kYellow = rgbFromHex(0xFFFF00);
inline constexpr Rgb kFrameCaption = rgbFromHex(0x0000C0);
// The face of a button that the layout gives no colour of its own.
inline constexpr Rgb kPlainFace = rgbFromHex(0xF0F0F0);
} // namespace screen_colours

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
