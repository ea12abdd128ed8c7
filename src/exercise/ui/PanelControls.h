#pragma once

#include "platform/Rgb.h"
#include "ui/LayoutTable.h"
#include "ui/ScreenColours.h"

#include <QString>

class QGroupBox;
class QWidget;

// A pale frame of a panel, hidden until its panel opens; its look at each scale comes from
// panelFrameStyle.
void setUpPanelFrame(QGroupBox* frame);
QGroupBox* makePanelFrame(QWidget* parent, const QString& caption);
// The frame's style sheet at the scale, its caption in the given colour, for the frame's font.
ui::LayoutTable::Style panelFrameStyle(Rgb captionColour);

// An option or switch of a panel (QRadioButton or QCheckBox) on the panel's pale background;
// its look at each scale comes from panelOptionStyle.
template <typename Button> Button* makePanelOption(QWidget* frame, const QString& text)
{
    return new Button(text, frame);
}
// The round or square indicator and the gap beside it grow with the text; the blue frame, not
// the style's pale one, shows that it has the keyboard.
ui::LayoutTable::Style panelOptionStyle(Rgb fore);
