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

// The closing words as shown: every run of two or more spaces starts a new line, so that the
// phrases stand one under the other and no gap opens inside a line.
std::string closingLines(std::string_view text);

} // namespace end_screen
