#include "platform/system/QtDialogs.h"

#include "platform/system/Widgets.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

namespace {
QMessageBox::Icon toIcon(DialogIcon icon)
{
    return icon == DialogIcon::Exclamation ? QMessageBox::Warning : QMessageBox::Information;
}

QWidget* owner()
{
    QWidget* window = QApplication::activeWindow();
    return window && window->isVisible() ? window : nullptr;
}
} // namespace

void QtDialogs::showMessage(const std::string& text, const std::string& title, DialogIcon icon)
{
    QMessageBox box(toIcon(icon), ui::qs(title), ui::qs(text), QMessageBox::Ok, owner());
    box.setWindowIcon(ui::programIcon());
    box.setFont(ui::dialogFont());
    box.exec();
}

bool QtDialogs::askYesNo(const std::string& text, const std::string& title, DialogIcon icon)
{
    QMessageBox box(toIcon(icon), ui::qs(title), ui::qs(text), QMessageBox::Yes | QMessageBox::No,
                    owner());
    box.setWindowIcon(ui::programIcon());
    box.setFont(ui::dialogFont());
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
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
    if (box.exec() != QDialog::Accepted)
        return {};
    return ui::utf8(box.textValue());
}
