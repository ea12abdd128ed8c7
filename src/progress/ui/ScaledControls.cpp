#include "progress/ui/ScaledControls.h"

#include "platform/Twips.h"
#include "ui/Fonts.h"
#include "ui/LayoutScale.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QFontMetrics>
#include <QScreen>
#include <QStyle>

#include <algorithm>

void scaleOptionMark(QAbstractButton* button, const ui::LayoutScale& scale)
{
    // Three quarters of the text's height, as the style's own mark is beside text at scale 1,
    // never smaller than that one.
    const int mark = std::max(QApplication::style()->pixelMetric(QStyle::PM_IndicatorWidth),
                              QFontMetrics(button->font()).height() * 3 / 4);
    const QString kind = button->metaObject()->className();
    button->setStyleSheet(
        QString("%1 { spacing: %3px; } %1::indicator { width: %2px; height: %2px; }")
            .arg(kind)
            .arg(mark)
            .arg(scale.px(4 * kTwipsPerPixel)));
}

QString chooseSaveFile(QWidget* parent, const QString& title, const QString& suggested,
                       const QString& filter, const ui::LayoutScale& scale)
{
    QFileDialog dialog(parent, title, suggested, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // A desktop's own dialog would keep its own text size.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFont(ui::layoutFont({ui::FontFace::SansSerif, 9}, scale));
    // Its size at scale 1, grown with the layout but never past the screen.
    QSize size(scale.px(640 * kTwipsPerPixel), scale.px(420 * kTwipsPerPixel));
    if (parent != nullptr && parent->screen() != nullptr)
        size = size.boundedTo(parent->screen()->availableSize());
    dialog.resize(size);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}
