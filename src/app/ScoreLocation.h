#pragma once

#include <filesystem>

// The name of the mark that the install step leaves in the program folder. Its presence, not
// whether the folder happens to be writable, tells an installed program from a portable copy.
inline constexpr const char* kInstalledMark = "installed";

bool isInstalledCopy(const std::filesystem::path& programFolder);

// The folder where the program keeps what it writes (the score file and anything saved beside
// it). A portable copy (the build folder, a copy on a stick) keeps it in its own Data folder.
// An installed program never writes beside itself: each user has userDataFolder. Installed
// with no user folder known, it is empty: nothing is saved.
std::filesystem::path dataFolder(const std::filesystem::path& programFolder,
                                 const std::filesystem::path& userDataFolder);

// The top-10 score file in dataFolder(). A user's file of an installed program is made once
// from the shipped Data/scores1.dat and never overwritten by it afterwards. Empty when
// dataFolder() is.
std::filesystem::path scoreFileLocation(const std::filesystem::path& programFolder,
                                        const std::filesystem::path& userDataFolder);
