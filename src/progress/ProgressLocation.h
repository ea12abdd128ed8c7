#pragma once

#include <filesystem>

// The progress database lies beside the top-10 score file, wherever the program keeps that
// (per user when installed, beside the program in a portable copy).
inline std::filesystem::path progressDatabaseFile(const std::filesystem::path& scoreFile)
{
    return scoreFile.parent_path() / "zommel.sqlite";
}
