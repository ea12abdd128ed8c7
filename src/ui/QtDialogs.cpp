#include "ui/QtDialogs.h"

#include "ui/Fonts.h"
#include "ui/GrownIcon.h"
#include "ui/LineOfText.h"
#include "ui/NeverMinimised.h"
#include "ui/ScreenWindow.h"
#include "ui/Text.h"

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
#include <QPainter>
#include <QPainterPath>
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
// text into a narrow column, and break a long path anywhere: its label is given room for its
// longest line, within three quarters of the screen.
void roomForLines(QMessageBox& box, const ui::LayoutScale& scale)
{
    box.setFont(ui::dialogFont(scale));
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
        button->setIcon(ui::grownIcon(button->icon(), button->iconSize(), box.devicePixelRatioF()));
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
    // The field's text is at the grown font already: only the room around it grows.
    for (QLineEdit* edit : box.findChildren<QLineEdit*>()) {
        const int text = edit->fontMetrics().height();
        const int chrome = std::max(0, edit->sizeHint().height() - text);
        edit->setMinimumHeight(text + grown(chrome, scale));
    }
}

// The box's picture drawn at the size it shows, so it is sharp at every scale: a blue disc
// with an "i", or a yellow triangle with an "!".
QPixmap drawnIcon(DialogIcon icon, int pixels, qreal ratio)
{
    QPixmap picture(QSize(pixels, pixels) * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal s = pixels;
    const qreal line = std::max<qreal>(1.0, s / 24);
    painter.setPen(
        QPen(QColor(0x30, 0x30, 0x30), line, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (icon == DialogIcon::Exclamation) {
        QPainterPath triangle;
        triangle.moveTo(s / 2, line);
        triangle.lineTo(s - line, s - line * 2);
        triangle.lineTo(line, s - line * 2);
        triangle.closeSubpath();
        painter.setBrush(QColor(0xF5, 0xC4, 0x00));
        painter.drawPath(triangle);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.drawRoundedRect(QRectF(s * 0.45, s * 0.3, s * 0.1, s * 0.36), s * 0.04, s * 0.04);
        painter.drawEllipse(QRectF(s * 0.445, s * 0.72, s * 0.11, s * 0.11));
    } else {
        painter.setBrush(QColor(0x1E, 0x5A, 0xC8));
        painter.drawEllipse(QRectF(line, line, s - 2 * line, s - 2 * line));
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawEllipse(QRectF(s * 0.44, s * 0.2, s * 0.12, s * 0.12));
        painter.drawRoundedRect(QRectF(s * 0.445, s * 0.4, s * 0.11, s * 0.4), s * 0.04, s * 0.04);
    }
    return picture;
}

void growIcon(QMessageBox& box, DialogIcon icon, const ui::LayoutScale& layoutScale)
{
    // The style's size at scale 1, grown with the scale.
    const int metric = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
    box.setIconPixmap(drawnIcon(icon, grown(metric, std::max(1.0, layoutScale.factor())),
                                box.devicePixelRatioF()));
}

// Qt's box stops at about 1000 pixels wide and cuts its text there; this one grows to what its
// text needs, within the screen, and stays centred where Qt placed it.
class WholeTextBox final : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        fitText();
    }
    bool event(QEvent* event) override
    {
        const bool taken = QMessageBox::event(event);
        // The window manager may answer with the size Qt first asked for: ours again, a few
        // times at most.
        if (event->type() == QEvent::Resize && isVisible() && m_wanted.isValid() &&
            size() != m_wanted && m_refits < 4) {
            ++m_refits;
            QMetaObject::invokeMethod(
                this, [this] { placeAt(m_wanted); }, Qt::QueuedConnection);
        }
        return taken;
    }
    void changeEvent(QEvent* event) override
    {
        QMessageBox::changeEvent(event);
        if (isVisible() &&
            (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange))
            fitText();
    }

private:
    void fitText()
    {
        QLayout* grid = layout();
        if (grid == nullptr || screen() == nullptr)
            return;
        grid->activate();
        const QRect room = screen()->availableGeometry();
        const int width =
            std::min(std::max(this->width(), grid->totalMinimumSize().width()), room.width());
        const int height = std::min(grid->hasHeightForWidth() ? grid->totalHeightForWidth(width)
                                                              : grid->totalMinimumSize().height(),
                                    room.height());
        m_wanted = QSize(width, height);
        if (m_wanted != size())
            placeAt(m_wanted);
    }

    void placeAt(QSize wanted)
    {
        if (size() == wanted || screen() == nullptr)
            return;
        const QRect room = screen()->availableGeometry();
        const QPoint centre = geometry().center();
        setFixedSize(wanted);
        QRect placed(QPoint(0, 0), wanted);
        placed.moveCenter(centre);
        placed.moveLeft(std::clamp(placed.left(), room.left(), room.right() - wanted.width() + 1));
        placed.moveTop(std::clamp(placed.top(), room.top(), room.bottom() - wanted.height() + 1));
        move(placed.topLeft());
    }

    QSize m_wanted;
    int m_refits = 0;
};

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
    ui::NeverMinimised::guard(&box);
    box.setWindowIcon(ui::programIcon());
    // A screen reader announces an alert by its name and description: the text with it.
    box.setAccessibleDescription(box.text());
    roomForLines(box, scale);
    growIcon(box, icon, scale);
    growWithScale(box, scale);
}

// The window in front, which the box belongs to and stands over. The active window, unless it
// has gone or is the start-up screen: on Wayland the compositor's word on the active window comes
// late, and a box given to a hidden start-up screen stays behind the main screen. Then the
// full-size screen that shows.
QWidget* owner()
{
    QWidget* active = QApplication::activeWindow();
    if (active != nullptr && active->isVisible() && active->windowType() != Qt::SplashScreen)
        return active;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->windowType() == Qt::Window && !window->isMinimized())
            return window;
    return active != nullptr && active->isVisible() ? active : nullptr;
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
    WholeTextBox box(toIcon(icon), ui::qs(title), ui::qs(text), QMessageBox::Ok, owner());
    prepare(box, icon, m_scale);
    box.exec();
    giveKeyboardBack(box.parentWidget());
}

bool QtDialogs::askYesNo(const std::string& text, const std::string& title, DialogIcon icon)
{
    return ask(text, title, icon, true);
}

bool QtDialogs::askBeforeLoss(const std::string& text, const std::string& title, DialogIcon icon)
{
    return ask(text, title, icon, false);
}

bool QtDialogs::ask(const std::string& text, const std::string& title, DialogIcon icon,
                    bool yesFirst)
{
    WholeTextBox box(toIcon(icon), ui::qs(title), ui::qs(text), QMessageBox::Yes | QMessageBox::No,
                     owner());
    prepare(box, icon, m_scale);
    box.setDefaultButton(yesFirst ? QMessageBox::Yes : QMessageBox::No);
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
    ui::NeverMinimised::guard(&box);
    box.setFont(ui::dialogFont(m_scale));
    // Counted in characters, not UTF-16 units: an emoji at the limit is kept whole or left
    // out, never cut in two; a pasted line break is taken out.
    for (auto* line : box.findChildren<QLineEdit*>())
        line->setValidator(new ui::LineOfText(maxLetters, line));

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
    // The input box makes its buttons anew as it shows: they grow then.
    const double factor = m_scale.factor();
    QTimer::singleShot(0, &box, [&box, factor] {
        if (factor > 1.0)
            growButtons(box, factor);
    });
    const bool answered = box.exec() == QDialog::Accepted;
    giveKeyboardBack(box.parentWidget());
    if (!answered)
        return {};
    return ui::utf8(box.textValue());
}
