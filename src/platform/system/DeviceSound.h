#pragma once

#include <SDL_audio.h>

#include <cstdint>
#include <vector>

// The device's side of the mixer: the format every chunk it plays must be in.
struct DeviceFormat {
    int frequency = 0;
    SDL_AudioFormat format = 0;
    int channels = 0;
};

// 16-bit mono samples at `rate`, converted into `device`'s format for a chunk of the mixer's
// own (Mix_QuickLoad_RAW). Converted a block at a time into a buffer of the final size: the
// mixer's loader converts a whole phrase at once, through buffers several times its size.
// Empty when SDL cannot convert between the two.
std::vector<std::uint8_t> monoToDevice(const std::vector<short>& samples, int rate,
                                       const DeviceFormat& device);
