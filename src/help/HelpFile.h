#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The help text: one Windows-1252 line of the file per line on screen.
constexpr int kMaxHelpLines = 3000;
// A help file is a page of text; anything past this is not read, so a wrong file cannot
// stall the screen.
constexpr std::size_t kMaxHelpFileBytes = 1024 * 1024;

// Lines end at CR LF or at a lone CR (a lone LF stays part of its line); a last line without
// terminator counts, blank lines count. Lines past kMaxHelpLines are dropped. UTF-8 out.
std::vector<std::string> splitHelpLines(std::string_view bytes);

// Nothing when the file is missing or cannot be read.
std::optional<std::vector<std::string>> readHelpFile(const std::filesystem::path& file);
