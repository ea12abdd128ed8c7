#pragma once

#include "platform/SoundOutput.h"

#include <cstddef>
#include <filesystem>
#include <string>

// A sound effect is a second or two; anything bigger is not one of ours.
constexpr std::size_t kMaxSoundFileBytes = 16 * 1024 * 1024;

// The whole file as bytes, with the space bytes (0x20) at both ends removed. Any failure,
// or a file larger than kMaxSoundFileBytes, gives an empty clip and no message.
SoundClip loadSoundFile(const std::filesystem::path& soundFolder, const std::string& name);
