#include "platform/ProgramFolder.h"

namespace {
std::filesystem::path& folder()
{
    static std::filesystem::path value = std::filesystem::current_path();
    return value;
}
} // namespace

std::filesystem::path programFolder() { return folder(); }

void setProgramFolder(const std::filesystem::path& path) { folder() = path; }
