#pragma once

#include <SDL_audio.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// The device's side of the mixer: the format every chunk it plays must be in.
struct DeviceFormat {
    int frequency = 0;
    SDL_AudioFormat format = 0;
    int channels = 0;

    // Bytes of one frame: a sample for every channel; 0 for a format SDL does not know.
    int frameBytes() const { return channels * (SDL_AUDIO_BITSIZE(format) / 8); }
    // The byte value of silence: unsigned 8-bit samples are silent in the middle.
    std::uint8_t silence() const { return format == AUDIO_U8 ? 0x80 : 0; }
};

// A phrase of 16-bit mono samples at `rate`, converted into `device`'s format a block at a time
// as the device asks for it. Only the phrase's own samples are held: converted whole, a phrase
// would take four times their room (twice the rate, twice the channels) for as long as it plays.
// It sounds as the mixer's own conversion of the whole phrase, and is as long.
class DeviceSound {
public:
    DeviceSound(std::vector<short> samples, int rate, const DeviceFormat& device);
    ~DeviceSound();
    DeviceSound(const DeviceSound&) = delete;
    DeviceSound& operator=(const DeviceSound&) = delete;

    // False when there is nothing to play, or SDL cannot convert between the two formats.
    bool valid() const { return m_stream != nullptr; }
    // Fills `out` with the next `length` bytes of the phrase, and with silence once it has
    // ended. Gives the number of bytes of the phrase it wrote.
    std::size_t read(std::uint8_t* out, std::size_t length);
    // Every byte of the phrase has been read.
    bool ended() const { return m_left == 0; }

private:
    // Puts the next block of samples into the converter, or at the end the silence that pushes
    // its last frames out; false when there is nothing more to put.
    bool feed();

    std::vector<short> m_samples;
    std::size_t m_next = 0; // the first sample not yet put into the converter
    bool m_flushed = false; // the end has been put
    std::size_t m_left = 0; // bytes of the phrase still to read
    std::uint8_t m_silence = 0;
    SDL_AudioStream* m_stream = nullptr;
};
