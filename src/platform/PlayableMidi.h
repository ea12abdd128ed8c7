#pragma once

#include <cstddef>
#include <string_view>

// A tune file larger than this is not one of ours.
constexpr std::size_t kMaxTuneFileBytes = 8 * 1024 * 1024;

// Whether the bytes are a Standard MIDI File that the synthesiser can loop safely. FluidSynth
// parses a tune only when it starts to play, on the audio thread, and a looped tune it cannot
// parse, or one that lasts no time at all, makes it spin for ever there while holding the
// audio lock: the whole program would hang on its next sound call. So every chunk and event
// is checked here first, the tune must last at least one tick, and a tempo must not be zero.
bool IsPlayableMidi(std::string_view bytes);
