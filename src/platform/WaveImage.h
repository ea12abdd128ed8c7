#pragma once

#include <cstdint>
#include <string>

// The 44-byte header of a RIFF WAVE image of 16-bit mono PCM whose data chunk declares
// dataBytes bytes at rate samples a second.
std::string monoWaveHeader(std::uint32_t dataBytes, int rate);

// The clip with every size it declares (the RIFF size and each chunk's) cut to what the clip
// holds: a 56-byte file must not make the loader set aside the 2 GB its data chunk claims.
std::string waveWithSizesWithinClip(std::string clip);
