#include "progress/ui/ScaledControls.h"

#include "platform/Twips.h"
#include "ui/Fonts.h"
#include "ui/GrownIcon.h"
#include "ui/LayoutScale.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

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
    // Its pictures as high as its text, and its columns as wide: they would stay at their size
    // at scale 1. Again once it shows, as it sets some of them then.
    const auto grow = [&dialog, scale] {
        if (scale.factor() <= 1.0)
            return;
        const int text = QFontMetrics(dialog.font()).height();
        const QSize icon(text, text);
        for (QAbstractItemView* view : dialog.findChildren<QAbstractItemView*>())
            view->setIconSize(icon);
        for (QComboBox* box : dialog.findChildren<QComboBox*>())
            box->setIconSize(icon);
        for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
            button->setIconSize(icon);
            button->setIcon(ui::grownIcon(button->icon(), icon, dialog.devicePixelRatioF()));
            // The dialog's tool buttons are held at their size at scale 1.
            if (qobject_cast<QToolButton*>(button) != nullptr) {
                button->setMinimumSize(0, 0);
                button->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
                button->setFixedSize(button->sizeHint());
            }
        }
        for (QHeaderView* header : dialog.findChildren<QHeaderView*>())
            for (int i = 0; i < header->count(); ++i)
                header->resizeSection(i,
                                      std::max(header->sectionSize(i), header->sectionSizeHint(i)));
    };
    grow();
    QTimer::singleShot(0, &dialog, grow);
    // Its size at scale 1, grown with the layout but never past the screen.
    QSize size(scale.px(640 * kTwipsPerPixel), scale.px(420 * kTwipsPerPixel));
    if (parent != nullptr && parent->screen() != nullptr)
        size = size.boundedTo(parent->screen()->availableSize());
    dialog.resize(size);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}
