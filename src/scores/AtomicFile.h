#pragma once

#include <filesystem>
#include <string_view>

// Replaces the file with the given bytes so that a crash or power cut at any moment leaves
// either the old content or the new, never a mix: a sibling temporary file is written,
// flushed to disk and renamed over the old one. Creates missing parent folders.
// Returns false (and leaves the old file untouched, with no stray temporary file) on failure.
bool writeFileAtomically(const std::filesystem::path& file, std::string_view bytes);
