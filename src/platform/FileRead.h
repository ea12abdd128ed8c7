#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

// Both readers open regular files only and never wait on opening: a FIFO, a device or a
// folder standing at the name reads as nothing, at once.

// The first `limit` bytes of the file, or all of a shorter one; nothing when it cannot be
// opened or read. Only the start of a damaged or foreign file costs time and memory.
std::optional<std::string> readFileStart(const std::filesystem::path& file, std::size_t limit);

// The whole file, read in blocks rather than trusting the size on disk, which may change while
// it is read; nothing when it cannot be read or holds more than `limit` bytes.
std::optional<std::string> readWholeFile(const std::filesystem::path& file, std::size_t limit);
