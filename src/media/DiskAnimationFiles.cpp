#include "media/DiskAnimationFiles.h"

#include <filesystem>
#include <fstream>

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
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return std::nullopt;
    const std::streamoff length = in.tellg();
    if (length < 0)
        return std::nullopt;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), length))
        return std::nullopt;
    return bytes;
}
