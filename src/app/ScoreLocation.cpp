#include "app/ScoreLocation.h"

#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

constexpr const char* kScoreFileName = "scores1.dat";

// Copies the shipped file to `target` unless a file is there already. The copy appears
// whole or not at all, and a second copy of the program starting at the same moment cannot
// overwrite scores the first one has saved meanwhile: the finished copy is linked in place,
// which fails when the name is taken.
void seedOnce(const std::filesystem::path& shipped, const std::filesystem::path& target)
{
    std::error_code error;
    if (std::filesystem::exists(target, error))
        return;
    std::ifstream in(shipped, std::ios::binary);
    if (!in)
        return;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return;

    writeFileAtomically(target, bytes, AtomicWrite::KeepExisting);
}

} // namespace

bool canCreateFilesIn(const std::filesystem::path& folder)
{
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
                                        const FolderCheck& canWrite)
{
    const std::filesystem::path shipped = programFolder / "Data" / kScoreFileName;
    if (userDataFolder.empty() || canWrite(programFolder / "Data"))
        return shipped;
    const std::filesystem::path own = userDataFolder / kScoreFileName;
    seedOnce(shipped, own);
    return own;
}
