#include "media/DiskAnimationFiles.h"

#include "platform/FileRead.h"

#include <filesystem>

bool DiskAnimationFiles::isRegularFile(const std::string& path) const
{
    if (path.empty())
        return false;
    const std::filesystem::path file(path);
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        return false;
    const std::string name = file.filename().string();
    return !name.empty() && name.front() != '.';
}

std::optional<std::vector<std::uint8_t>> DiskAnimationFiles::readAll(const std::string& path) const
{
    const auto bytes = readWholeFile(path, kMaxMascotFileBytes);
    if (!bytes)
        return std::nullopt;
    return std::vector<std::uint8_t>(bytes->begin(), bytes->end());
}
