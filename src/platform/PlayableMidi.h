#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// A tune file larger than this is not one of ours.
constexpr std::size_t kMaxTuneFileBytes = 8 * 1024 * 1024;

// Whether the bytes are a Standard MIDI File that the synthesiser can loop safely. FluidSynth
// parses a tune only when it starts to play, on the audio thread, and a looped tune it cannot
// parse, or one that lasts no time at all, makes it spin for ever there while holding the
// audio lock: the whole program would hang on its next sound call. So every chunk and event
// is checked here first, a tempo must not be zero, and the tune must be one a child's song
// could be: it lasts at least kMinTuneMicros when played, holds at most kMaxTuneEvents notes
// and other channel events, and no second of it more than kMaxEventsPerSecond. A tune beyond
// these would keep the synthesiser busy for longer than it plays, with the audio lock held.
bool isPlayableMidi(std::string_view bytes);

constexpr std::uint64_t kMinTuneMicros = 1'000'000;
constexpr std::size_t kMaxTuneEvents = 100'000;
constexpr std::size_t kMaxEventsPerSecond = 2'000;
