#include "ui/Text.h"

namespace ui {

QString qs(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

std::string utf8(const QString& text)
{
    return text.toStdString();
}

} // namespace ui
