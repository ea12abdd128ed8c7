#pragma once

#include <QString>

#include <string>

// The rules speak UTF-8 strings, the widgets QString.
namespace ui {

QString qs(const std::string& utf8);
std::string utf8(const QString& text);

} // namespace ui
