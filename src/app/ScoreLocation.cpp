#include "app/ScoreLocation.h"

#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* kScoreFileName = "scores1.dat";

bool writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Copies the shipped file to `target` unless a file is there already. The copy appears
// whole or not at all, and a second copy of the program starting at the same moment cannot
// overwrite scores the first one has saved meanwhile: the finished copy is linked in place,
// which fails when the name is taken.
void seedOnce(const std::filesystem::path& shipped, const std::filesystem::path& target) {
    std::error_code error;
    if (std::filesystem::exists(target, error))
        return;
    std::ifstream in(shipped, std::ios::binary);
    if (!in)
        return;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return;

    std::filesystem::create_directories(target.parent_path(), error);
    if (error)
        return;
    std::string temp =
        (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return;
    const bool written = writeAll(fd, bytes) && ::fchmod(fd, 0644) == 0 && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    // Where hard links are not supported, a plain rename is the next best thing.
    if (written && closed && ::link(temp.c_str(), target.c_str()) != 0 && errno != EEXIST)
        (void)::rename(temp.c_str(), target.c_str());
    ::unlink(temp.c_str());
}

} // namespace

bool canCreateFilesIn(const std::filesystem::path& folder) {
    std::string probe = (folder / ".zommel-write-test.XXXXXX").string();
    const int fd = ::mkostemp(probe.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

std::filesystem::path scoreFileLocation(const std::filesystem::path& programFolder,
                                        const std::filesystem::path& userDataFolder,
                                        const FolderCheck& canWrite) {
    const std::filesystem::path shipped = programFolder / "Data" / kScoreFileName;
    if (userDataFolder.empty() || canWrite(programFolder / "Data"))
        return shipped;
    const std::filesystem::path own = userDataFolder / kScoreFileName;
    seedOnce(shipped, own);
    return own;
}
