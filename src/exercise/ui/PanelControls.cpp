#include "exercise/ui/PanelControls.h"

#include <QFontMetrics>
#include <QGroupBox>

namespace {
QString frameStyle(Rgb caption, const QFont& font)
{
    return QString(
               "QGroupBox { background-color: %1; border: %4px groove #A0A0A0; margin-top: 0px; "
               "padding-top: %3px; }"
               "QGroupBox::title { subcontrol-origin: padding; subcontrol-position: top left; "
               "left: %5px; top: 0px; color: %2; }")
        .arg(ui::qs(screen_colours::kPaleYellow.hex()), ui::qs(caption.hex()))
        .arg(QFontMetrics(font).height())
        .arg(linePixels(2))
        .arg(twips(6 * kTwipsPerPixel));
}
} // namespace

void setUpPanelFrame(QGroupBox* frame, QRect geometry, const QFont& font, Rgb captionColour)
{
    frame->setGeometry(geometry);
    frame->setFont(font);
    frame->setStyleSheet(frameStyle(captionColour, font));
    frame->hide();
}

QGroupBox* makePanelFrame(QWidget* parent, const QString& caption, QRect geometry,
                          const QFont& font, Rgb captionColour)
{
    auto* frame = new QGroupBox(caption, parent);
    setUpPanelFrame(frame, geometry, font, captionColour);
    return frame;
}
