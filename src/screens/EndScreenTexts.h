#pragma once

#include <string>
#include <string_view>

// The texts of the goodbye screen.
namespace end_screen {

// Two spaces, the application title and a full stop: "  ZOMMEL.".
std::string caption(std::string_view applicationTitle);

// The closing words, 134 characters. The runs of spaces are part of the text: they push the
// phrases apart when the label wraps the text within its width.
std::string closingText();

} // namespace end_screen
