#include "platform/system/QtDialogs.h"

#include "ui/Fonts.h"
#include "ui/Text.h"
#include "ui/Windows.h"

#include <algorithm>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QInputDialog>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>

#include <cmath>

namespace {
QMessageBox::Icon toIcon(DialogIcon icon)
{
    return icon == DialogIcon::Exclamation ? QMessageBox::Warning : QMessageBox::Information;
}

// The box's own width limit (half the screen, at most 500 pixels) would fold the lines of a
// text in a larger font into a narrow column: its label is given room for its longest line.
void roomForLines(QMessageBox& box, const ui::LayoutScale& scale)
{
    box.setFont(ui::dialogFont(scale));
    if (scale.factor() <= 1.0)
        return;
    if (auto* label = box.findChild<QLabel*>("qt_msgbox_label")) {
        const int lines = QFontMetrics(box.font()).boundingRect(QRect(), 0, label->text()).width();
        label->setMinimumWidth(
            std::min(lines + 2, box.screen()->availableGeometry().width() * 3 / 4));
    }
}

int grown(int pixels, double scale)
{
    return static_cast<int>(std::lround(pixels * scale));
}

// Margins and gaps of every layout in the box, drawn by the style at their native size, grow
// with the scale as the font does.
void growLayouts(QLayout* layout, double scale)
{
    if (layout == nullptr)
        return;
    const QMargins m = layout->contentsMargins();
    layout->setContentsMargins(grown(m.left(), scale), grown(m.top(), scale),
                               grown(m.right(), scale), grown(m.bottom(), scale));
    layout->setSpacing(grown(std::max(0, layout->spacing()), scale));
    for (int i = 0; i < layout->count(); ++i)
        growLayouts(layout->itemAt(i)->layout(), scale);
}

// A button's face: its text at the grown font, with the room around the text grown as well,
// so that the text does not fill the face.
void growButtons(QDialog& box, double scale)
{
    for (QAbstractButton* button : box.findChildren<QAbstractButton*>()) {
        // Measured before its icon grows: the room around text and icon grows with it.
        const QSize text = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
        const QSize hint = button->sizeHint();
        const QSize chrome = (hint - text).expandedTo(QSize(0, 0));
        const int minimumWidth = grown(80, scale); // a standard button is at least 80 wide
        button->setMinimumSize(std::max(minimumWidth, text.width() + grown(chrome.width(), scale)),
                               text.height() + grown(chrome.height(), scale));
        button->setIconSize(button->iconSize() * scale);
    }
}

// Above scale 1 the whole box grows, not its text alone: icon, margins, gaps and buttons.
void growWithScale(QDialog& box, const ui::LayoutScale& layoutScale)
{
    const double scale = layoutScale.factor();
    if (scale <= 1.0)
        return;
    growLayouts(box.layout(), scale);
    growButtons(box, scale);
    for (QLineEdit* edit : box.findChildren<QLineEdit*>())
        edit->setMinimumHeight(grown(edit->sizeHint().height(), scale * 0.8));
}

void growIcon(QMessageBox& box, DialogIcon icon, const ui::LayoutScale& layoutScale)
{
    const double scale = layoutScale.factor();
    if (scale <= 1.0)
        return;
    const QIcon picture = box.style()->standardIcon(icon == DialogIcon::Exclamation
                                                        ? QStyle::SP_MessageBoxWarning
                                                        : QStyle::SP_MessageBoxInformation,
                                                    nullptr, &box);
    // The size the box shows at scale 1 (the style's metric, or less where the style holds no
    // picture that large), grown with the scale; enlarged smoothly where the style has no
    // larger picture.
    const int metric = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
    const int atOne = std::min(metric, picture.actualSize(QSize(metric, metric)).width());
    const qreal ratio = box.devicePixelRatioF();
    const int wanted = static_cast<int>(std::lround(grown(atOne, scale) * ratio));
    QPixmap shown = picture.pixmap(QSize(wanted, wanted));
    if (shown.width() < wanted)
        shown = shown.scaled(wanted, wanted, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    shown.setDevicePixelRatio(ratio);
    box.setIconPixmap(shown);
}

// Moves a box that would cover its window's keep-clear place, once it has its size.
class KeepClear final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* box = qobject_cast<QWidget*>(watched);
        if (box != nullptr && event->type() == QEvent::Show && box->parentWidget() != nullptr) {
            // After the dialog's own placement, which its show handler makes.
            QTimer::singleShot(0, box, [box] {
                const QRect clear =
                    box->parentWidget()->window()->property(kKeepClearProperty).toRect();
                if (clear.isValid() && box->screen() != nullptr)
                    box->move(
                        boxClearOf(box->frameGeometry(), clear, box->screen()->availableGeometry())
                            .topLeft());
            });
        }
        return QObject::eventFilter(watched, event);
    }
};

void prepare(QMessageBox& box, DialogIcon icon, const ui::LayoutScale& scale)
{
    box.installEventFilter(new KeepClear(&box));
    box.setWindowIcon(ui::programIcon());
    roomForLines(box, scale);
    growIcon(box, icon, scale);
    growWithScale(box, scale);
}

QWidget* owner()
{
    QWidget* window = QApplication::activeWindow();
    return window && window->isVisible() ? window : nullptr;
}

// Where no window manager hands the keyboard back, a closed box would leave it with nobody.
void giveKeyboardBack(QWidget* owner)
{
    if (owner && owner->isVisible())
        owner->activateWindow();
}
} // namespace

QRect boxClearOf(const QRect& box, const QRect& keepClear, const QRect& screen)
{
    if (!box.intersects(keepClear))
        return box;
    QRect above = box, below = box;
    above.moveBottom(keepClear.top() - 1);
    below.moveTop(keepClear.bottom() + 1);
    if (screen.contains(above))
        return above;
    if (screen.contains(below))
        return below;
    // Neither fits whole: the side with more room, kept on the screen.
    QRect best =
        keepClear.top() - screen.top() > screen.bottom() - keepClear.bottom() ? above : below;
    best.moveTop(std::clamp(best.top(), screen.top(), screen.bottom() - best.height() + 1));
    return best;
}

void QtDialogs::showMessage(const std::string& text, const std::string& title, DialogIcon icon)
{
    QMessageBox box(toIcon(icon), ui::qs(title), ui::qs(text), QMessageBox::Ok, owner());
    prepare(box, icon, m_scale);
    box.exec();
    giveKeyboardBack(box.parentWidget());
}

bool QtDialogs::askYesNo(const std::string& text, const std::string& title, DialogIcon icon)
{
    return yesOrNo(text, title, icon, true);
}

bool QtDialogs::askNoYes(const std::string& text, const std::string& title, DialogIcon icon)
{
    return yesOrNo(text, title, icon, false);
}

bool QtDialogs::yesOrNo(const std::string& text, const std::string& title, DialogIcon icon,
                        bool yesByDefault)
{
    QMessageBox box(toIcon(icon), ui::qs(title), ui::qs(text), QMessageBox::Yes | QMessageBox::No,
                    owner());
    prepare(box, icon, m_scale);
    box.setDefaultButton(yesByDefault ? QMessageBox::Yes : QMessageBox::No);
    const bool yes = box.exec() == QMessageBox::Yes;
    giveKeyboardBack(box.parentWidget());
    return yes;
}

std::string QtDialogs::askText(const std::string& prompt, const std::string& title, int maxLetters)
{
    return askTextAfterWait(prompt, title, maxLetters, 0);
}

std::string QtDialogs::askTextAfterWait(const std::string& prompt, const std::string& title,
                                        int maxLetters, int waitMs)
{
    QInputDialog box(owner());
    box.setWindowTitle(ui::qs(title));
    box.setLabelText(ui::qs(prompt));
    box.setTextValue(QString());
    box.setInputMode(QInputDialog::TextInput);
    box.setWindowIcon(ui::programIcon());
    box.setFont(ui::dialogFont(m_scale));
    for (auto* line : box.findChildren<QLineEdit*>())
        line->setMaxLength(maxLetters);

    // The wait runs on a timer in the box's own event loop: the input and OK stay closed and
    // the label counts the seconds down, while everything behind the box goes on.
    QTimer tick;
    QElapsedTimer waited;
    const auto closed = [&](bool on) {
        for (auto* line : box.findChildren<QLineEdit*>())
            line->setEnabled(!on);
        for (auto* buttons : box.findChildren<QDialogButtonBox*>()) {
            if (auto* ok = buttons->button(QDialogButtonBox::Ok))
                ok->setEnabled(!on);
            // With the input closed the keyboard lands on "Annuleren": Enter must not cancel.
            if (auto* cancel = buttons->button(QDialogButtonBox::Cancel))
                cancel->setAutoDefault(!on);
        }
    };
    const auto showLeft = [&] {
        const qint64 left = waitMs - waited.elapsed();
        if (left <= 0) {
            tick.stop();
            box.setLabelText(ui::qs(prompt));
            closed(false);
            if (auto* line = box.findChild<QLineEdit*>())
                line->setFocus(Qt::OtherFocusReason);
            return;
        }
        // Again at every tick: the box opens its OK itself when it shows.
        closed(true);
        const qint64 seconds = (left + 999) / 1000;
        box.setLabelText(ui::qs(prompt) +
                         QString("\n\nNog even wachten: over %1 %2 kun je antwoorden.")
                             .arg(seconds)
                             .arg(seconds == 1 ? "seconde" : "seconden"));
    };
    if (waitMs > 0) {
        waited.start();
        closed(true);
        showLeft();
        QObject::connect(&tick, &QTimer::timeout, &box, showLeft);
        tick.start(200);
        QTimer::singleShot(0, &box, showLeft);
    }
    box.ensurePolished();
    growWithScale(box, m_scale);
    const bool answered = box.exec() == QDialog::Accepted;
    giveKeyboardBack(box.parentWidget());
    if (!answered)
        return {};
    return ui::utf8(box.textValue());
}
