// The tune check on any bytes: it decides whether the synthesiser may loop a tune, so beyond
// not crashing it must never pass something that is not even a MIDI file with one track.
#include "platform/PlayableMidi.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (!isPlayableMidi(bytes))
        return 0;
    // Header chunk (14 bytes) and at least one track chunk head with its end-of-track event.
    if (bytes.size() < 14 + 8 + 4 || bytes.substr(0, 4) != "MThd" || bytes.substr(14, 4) != "MTrk")
        std::abort();
    return 0;
}
