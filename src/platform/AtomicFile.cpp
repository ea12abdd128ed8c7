#include "platform/AtomicFile.h"

#include "platform/WriteAll.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Makes the rename itself durable.
void syncFolder(const std::filesystem::path& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Puts the finished temporary file at its name. Where hard links are not supported, a plain
// rename is the next best thing for a file that must not be overwritten.
bool putInPlace(const char* temp, const std::filesystem::path& file, AtomicWrite mode)
{
    if (mode == AtomicWrite::Replace)
        return ::rename(temp, file.c_str()) == 0;
    if (::link(temp, file.c_str()) == 0 || errno == EEXIST)
        return true;
    return ::rename(temp, file.c_str()) == 0;
}

} // namespace

bool writeFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                         AtomicWrite mode)
{
    const std::filesystem::path folder =
        file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        return false;

    // The new file keeps the permissions of the one it replaces. A symbolic link is replaced,
    // not followed, so whatever it points at lends the new file nothing.
    mode_t permissions = 0644;
    struct stat old {};
    if (mode == AtomicWrite::Replace && ::lstat(file.c_str(), &old) == 0 && S_ISREG(old.st_mode))
        permissions = old.st_mode & 07777;

    // Appended piece by piece: GCC 12 warns -Wrestrict, wrongly, on "." + name at -O3.
    std::string hidden = ".";
    hidden += file.filename().string();
    hidden += ".XXXXXX";
    std::string temp = (folder / hidden).string();
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool written = writeAll(fd, bytes) && ::fchmod(fd, permissions) == 0 && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    const bool placed = written && closed && putInPlace(temp.c_str(), file, mode);
    // After a link the temporary name is still there; after a rename it is gone.
    if (!placed || mode == AtomicWrite::KeepExisting)
        ::unlink(temp.c_str());
    if (!placed)
        return false;
    syncFolder(folder);
    return true;
}
