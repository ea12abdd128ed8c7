#pragma once

#include <filesystem>
#include <string_view>

enum class AtomicWrite {
    Replace,      // the new bytes take the place of whatever file is there
    KeepExisting, // a file already there, even one that appears meanwhile, is left alone
};

// Puts the bytes in the file so that a crash or power cut at any moment leaves either the old
// content or the new, never a mix: a sibling temporary file is written, flushed to disk and
// then renamed over the old one (Replace) or linked in place, which fails when the name is
// taken (KeepExisting). Creates missing parent folders; a replaced file keeps its permissions.
// Returns false (and leaves the old file untouched, with no stray temporary file) on failure.
bool writeFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                         AtomicWrite mode = AtomicWrite::Replace);
