#pragma once

#include "media/AnimationFiles.h"

#include <cstddef>

// A mascot is a few hundred kilobytes; a larger file is not read at all, as if it could not be.
inline constexpr std::size_t kMaxMascotFileBytes = 8 * 1024 * 1024;

// AnimationFiles on the real file system. A file whose name starts with a dot counts as hidden.
class DiskAnimationFiles final : public AnimationFiles {
public:
    bool isRegularFile(const std::string& path) const override;
    std::optional<std::vector<std::uint8_t>> readAll(const std::string& path) const override;
};
