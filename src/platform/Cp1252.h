#pragma once

#include <string>
#include <string_view>

// Files of the program are in Windows-1252; inside, text is UTF-8.
std::string utf8FromCp1252(std::string_view bytes);
// Letters that Windows-1252 cannot hold become the nearest letters it has ("Ş" -> "S", the
// Dutch "ĳ" -> "ij"); other characters it cannot hold, and invalid UTF-8 bytes, become '?'.
std::string cp1252FromUtf8(std::string_view text);
