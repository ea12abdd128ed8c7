#pragma once

#include <string>
#include <string_view>

// The usage agreement as the about screen shows it: the bytes of Data/Gebruik.txt
// (Windows-1252, CR LF between lines) as UTF-8 with '\n' between lines. Nothing is added
// or dropped: a file without a final line break gives a text without one.
std::string agreementText(std::string_view fileBytes);
