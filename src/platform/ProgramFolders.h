#pragma once

#include <filesystem>
#include <string_view>

// The folders that lie beside the program as it ships: pictures, sounds and tunes, and the
// texts and shipped scores. Every file of the program is found through these.
namespace program_folders {

inline constexpr std::string_view kPictures = "Beeld";
inline constexpr std::string_view kSounds = "Geluid";
inline constexpr std::string_view kData = "Data";

inline std::filesystem::path pictures(const std::filesystem::path& programFolder)
{
    return programFolder / kPictures;
}

inline std::filesystem::path sounds(const std::filesystem::path& programFolder)
{
    return programFolder / kSounds;
}

inline std::filesystem::path data(const std::filesystem::path& programFolder)
{
    return programFolder / kData;
}

} // namespace program_folders
