#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The file system as the mascot animation needs it.
class AnimationFiles {
public:
    virtual ~AnimationFiles() = default;
    // True only for a regular file; folders and hidden files do not count.
    virtual bool isRegularFile(const std::string& path) const = 0;
    // The whole file, or nothing when it cannot be read.
    virtual std::optional<std::vector<std::uint8_t>> readAll(const std::string& path) const = 0;
};
