#pragma once

#include "media/AnimationFiles.h"

// AnimationFiles on the real file system. A file whose name starts with a dot counts as hidden.
class DiskAnimationFiles final : public AnimationFiles {
public:
    bool isRegularFile(const std::string& path) const override;
    std::optional<std::vector<std::uint8_t>> readAll(const std::string& path) const override;
};
