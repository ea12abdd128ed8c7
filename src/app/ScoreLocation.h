#pragma once

#include <filesystem>
#include <functional>

// Whether new files can be made in the folder: tried by making one and removing it again, so
// that a read-only mount, a folder owned by someone else or a file standing where the folder
// should be all count as "no" (the score file is saved through a sibling temporary file).
bool canCreateFilesIn(const std::filesystem::path& folder);

using FolderCheck = std::function<bool(const std::filesystem::path& folder)>;

// Where the top-10 score file lives. A program folder whose Data folder can be written (the
// build folder, a portable copy) keeps it beside the program. An installed program folder
// cannot be written, so each user gets an own copy in userDataFolder, made once from the
// shipped Data/scores1.dat and never overwritten afterwards. With no user folder known, the
// program folder's file is all there is.
std::filesystem::path scoreFileLocation(const std::filesystem::path& programFolder,
                                        const std::filesystem::path& userDataFolder,
                                        const FolderCheck& canWrite = canCreateFilesIn);
