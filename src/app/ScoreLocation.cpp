#include "app/ScoreLocation.h"

#include "platform/AtomicFile.h"
#include "platform/FileRead.h"
#include "platform/FolderLock.h"
#include "platform/ProgramFolders.h"

#include <string>
#include <sys/stat.h>

namespace {

constexpr const char* kScoreFileName = "scores1.dat";
// A shipped score file is ten short lines; anything much larger is not one.
constexpr std::size_t kShippedLimit = 64 * 1024;

// Copies the shipped file to `target` unless a file is there already. The copy appears
// whole or not at all, and a second copy of the program starting at the same moment cannot
// overwrite scores the first one has saved meanwhile: the finished copy is linked in place,
// which fails when the name is taken.
void seedOnce(const std::filesystem::path& shipped, const std::filesystem::path& target)
{
    std::error_code error;
    if (std::filesystem::exists(std::filesystem::symlink_status(target, error)))
        return;
    const auto bytes = readWholeFile(shipped, kShippedLimit);
    if (!bytes)
        return;
    std::filesystem::create_directories(target.parent_path(), error);
    // Under the lock the scores are saved under, so that no start-up clearing away a killed
    // save's leftovers takes this copy's temporary file.
    const FolderLock lock(target.parent_path());
    writeFileAtomically(target, *bytes, AtomicWrite::KeepExisting);
}

} // namespace

bool isInstalledCopy(const std::filesystem::path& programFolder)
{
    struct stat info {};
    return ::lstat((programFolder / kInstalledMark).c_str(), &info) == 0;
}

std::filesystem::path dataFolder(const std::filesystem::path& programFolder,
                                 const std::filesystem::path& userDataFolder)
{
    if (!isInstalledCopy(programFolder))
        return program_folders::data(programFolder);
    return userDataFolder;
}

std::filesystem::path scoreFileLocation(const std::filesystem::path& programFolder,
                                        const std::filesystem::path& userDataFolder)
{
    const std::filesystem::path folder = dataFolder(programFolder, userDataFolder);
    if (folder.empty())
        return {};
    const std::filesystem::path file = folder / kScoreFileName;
    if (isInstalledCopy(programFolder))
        seedOnce(program_folders::data(programFolder) / kScoreFileName, file);
    return file;
}
