#pragma once

#include <string>
#include <string_view>

// Files of the program are in Windows-1252; inside, text is UTF-8.
std::string utf8FromCp1252(std::string_view bytes);
// Characters that Windows-1252 cannot hold become '?'. Invalid UTF-8 bytes also become '?'.
std::string cp1252FromUtf8(std::string_view text);
