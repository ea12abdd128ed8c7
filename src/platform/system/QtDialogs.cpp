#include "platform/system/QtDialogs.h"

#include "platform/Twips.h"
#include "platform/system/Widgets.h"

#include <algorithm>

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>

namespace {
QMessageBox::Icon toIcon(DialogIcon icon)
{
    return icon == DialogIcon::Exclamation ? QMessageBox::Warning : QMessageBox::Information;
}

// The box's own width limit (half the screen, at most 500 pixels) would fold the lines of a
// text in a larger font into a narrow column: its label is given room for its longest line.
void roomForLines(QMessageBox& box)
{
    box.setFont(ui::dialogFont());
    if (layoutScale() <= 1.0)
        return;
    if (auto* label = box.findChild<QLabel*>("qt_msgbox_label")) {
        const int lines = QFontMetrics(box.font()).boundingRect(QRect(), 0, label->text()).width();
        label->setMinimumWidth(
            std::min(lines + 2, box.screen()->availableGeometry().width() * 3 / 4));
    }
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

void QtDialogs::showMessage(const std::string& text, const std::string& title, DialogIcon icon)
{
    QMessageBox box(toIcon(icon), ui::qs(title), ui::qs(text), QMessageBox::Ok, owner());
    box.setWindowIcon(ui::programIcon());
    roomForLines(box);
    box.exec();
    giveKeyboardBack(box.parentWidget());
}

bool QtDialogs::askYesNo(const std::string& text, const std::string& title, DialogIcon icon)
{
    QMessageBox box(toIcon(icon), ui::qs(title), ui::qs(text), QMessageBox::Yes | QMessageBox::No,
                    owner());
    box.setWindowIcon(ui::programIcon());
    roomForLines(box);
    box.setDefaultButton(QMessageBox::Yes);
    const bool yes = box.exec() == QMessageBox::Yes;
    giveKeyboardBack(box.parentWidget());
    return yes;
}

std::string QtDialogs::askText(const std::string& prompt, const std::string& title)
{
    QInputDialog box(owner());
    box.setWindowTitle(ui::qs(title));
    box.setLabelText(ui::qs(prompt));
    box.setTextValue(QString());
    box.setInputMode(QInputDialog::TextInput);
    box.setWindowIcon(ui::programIcon());
    box.setFont(ui::dialogFont());
    const bool answered = box.exec() == QDialog::Accepted;
    giveKeyboardBack(box.parentWidget());
    if (!answered)
        return {};
    return ui::utf8(box.textValue());
}
