#pragma once

#include <filesystem>

// The folder of the program file. Every asset is found from here, whatever the current
// folder, so the program also works when started from a desktop menu.
std::filesystem::path programFolder();
void setProgramFolder(const std::filesystem::path& folder);
