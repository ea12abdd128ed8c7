#include "exercise/ui/PanelControls.h"

#include "ui/FocusFrame.h"
#include "ui/LayoutScale.h"
#include "ui/Text.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QStyle>

void setUpPanelFrame(QGroupBox* frame)
{
    frame->hide();
}

QGroupBox* makePanelFrame(QWidget* parent, const QString& caption)
{
    auto* frame = new QGroupBox(caption, parent);
    setUpPanelFrame(frame);
    return frame;
}

ui::LayoutTable::Style panelFrameStyle(Rgb captionColour)
{
    return [captionColour](QWidget* frame, const ui::LayoutScale& scale) {
        frame->setStyleSheet(
            QString("QGroupBox { background-color: %1; border: %4px groove #A0A0A0; margin-top: "
                    "0px; padding-top: %3px; }"
                    "QGroupBox::title { subcontrol-origin: padding; subcontrol-position: top "
                    "left; left: %5px; top: 0px; color: %2; }")
                .arg(ui::qs(screen_colours::kPaleYellow.hex()), ui::qs(captionColour.hex()))
                .arg(QFontMetrics(frame->font()).height())
                .arg(scale.linePixels(2))
                .arg(scale.px(6 * kTwipsPerPixel)));
    };
}

ui::LayoutTable::Style panelOptionStyle(Rgb fore)
{
    return [fore](QWidget* button, const ui::LayoutScale& scale) {
        // The style's own indicator at scale 1, not one a sheet has set already.
        const int indicator = scale.px(
            QApplication::style()->pixelMetric(QStyle::PM_IndicatorWidth) * kTwipsPerPixel);
        const QString kind = button->metaObject()->className();
        button->setStyleSheet(
            QString("%1 { background-color: %2; color: %3; outline: none; spacing: %5px; } "
                    "%1::indicator { width: %4px; height: %4px; }")
                .arg(kind, ui::qs(screen_colours::kPaleYellow.hex()), ui::qs(fore.hex()))
                .arg(indicator)
                .arg(scale.px(6 * kTwipsPerPixel)));
        ui::FocusFrame::show(button, scale);
    };
}
