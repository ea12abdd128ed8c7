#include "platform/system/DeviceSound.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// A second of a tone with a slow sweep: something a resampler can get wrong.
std::vector<short> voiceLike(int rate)
{
    std::vector<short> samples(static_cast<std::size_t>(rate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = double(i) / rate;
        samples[i] = static_cast<short>(12000 * std::sin(2 * M_PI * (200 + 300 * t) * t));
    }
    return samples;
}

// What SDL makes of the whole sound in one go, as the mixer's own loader does.
std::vector<std::uint8_t> convertedWhole(const std::vector<short>& samples, int rate,
                                         const DeviceFormat& device)
{
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, rate, device.format,
                          static_cast<Uint8>(device.channels), device.frequency) < 0)
        return {};
    cvt.len = static_cast<int>(samples.size() * sizeof(short));
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(cvt.len * cvt.len_mult));
    std::memcpy(buffer.data(), samples.data(), static_cast<std::size_t>(cvt.len));
    cvt.buf = buffer.data();
    if (SDL_ConvertAudio(&cvt) != 0)
        return {};
    buffer.resize(static_cast<std::size_t>(cvt.len_cvt));
    return buffer;
}

// Every sample as a value from -1 to 1, whatever the format.
std::vector<float> asFloats(const std::vector<std::uint8_t>& bytes, SDL_AudioFormat format)
{
    SDL_AudioCVT cvt;
    SDL_BuildAudioCVT(&cvt, format, 1, 48000, AUDIO_F32SYS, 1, 48000);
    cvt.len = static_cast<int>(bytes.size());
    std::vector<std::uint8_t> buffer(bytes.size() * static_cast<std::size_t>(cvt.len_mult));
    std::memcpy(buffer.data(), bytes.data(), bytes.size());
    cvt.buf = buffer.data();
    if (cvt.needed)
        SDL_ConvertAudio(&cvt);
    else
        cvt.len_cvt = cvt.len;
    std::vector<float> values(static_cast<std::size_t>(cvt.len_cvt) / sizeof(float));
    std::memcpy(values.data(), buffer.data(), values.size() * sizeof(float));
    return values;
}

// The phrase read as the mixer reads it: a buffer at a time, of a size that does not divide
// the phrase, until it says it has ended; then one more read, which must be silence.
std::vector<std::uint8_t> readAsTheMixer(const std::vector<short>& samples, int rate,
                                         const DeviceFormat& device, std::uint8_t& silence)
{
    DeviceSound sound(samples, rate, device);
    std::vector<std::uint8_t> played;
    if (!sound.valid())
        return played;
    const std::size_t buffer =
        std::size_t(1000 * device.channels * (SDL_AUDIO_BITSIZE(device.format) / 8));
    std::vector<std::uint8_t> out(buffer);
    while (!sound.ended() && played.size() < 100 * samples.size()) {
        const std::size_t given = sound.read(out.data(), out.size());
        played.insert(played.end(), out.begin(), out.begin() + std::ptrdiff_t(given));
    }
    std::fill(out.begin(), out.end(), 0x55);
    EXPECT_EQ(sound.read(out.data(), out.size()), 0u);
    silence = out.front();
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [&](std::uint8_t b) { return b == silence; }));
    return played;
}

} // namespace

TEST(DeviceSound, SoundsAsSdlsOwnConversionOfTheWholePhrase)
{
    const std::vector<short> voice = voiceLike(22050);
    // Where one rate is a whole multiple of the other, SDL's two converters agree sample for
    // sample, give or take the rounding; elsewhere their timing drifts apart by a few frames over a
    // second, inaudibly.
    struct Case {
        DeviceFormat device;
        bool sampleForSample;
    };
    const Case cases[] = {{{44100, AUDIO_S16SYS, 2}, true},
                          {{22050, AUDIO_S16SYS, 1}, true},
                          {{11025, AUDIO_U8, 1}, true},
                          {{48000, AUDIO_F32SYS, 2}, false}};
    for (const auto& [device, sampleForSample] : cases) {
        std::uint8_t silence = 0;
        const std::vector<float> ours =
            asFloats(readAsTheMixer(voice, 22050, device, silence), device.format);
        EXPECT_EQ(silence, device.format == AUDIO_U8 ? 0x80 : 0) << device.frequency;
        const std::vector<float> whole =
            asFloats(convertedWhole(voice, 22050, device), device.format);
        ASSERT_FALSE(whole.empty());
        // A second of sound, as long as SDL's own.
        EXPECT_EQ(ours.size(), whole.size()) << device.frequency;
        EXPECT_EQ(ours.size(), std::size_t(device.frequency * device.channels));
        if (sampleForSample) {
            // The same to the last step or two of the format's rounding.
            const float step = 1.0f / float(1 << (SDL_AUDIO_BITSIZE(device.format) - 1));
            float largest = 0;
            for (std::size_t i = 0; i < std::min(ours.size(), whole.size()); ++i)
                largest = std::max(largest, std::abs(ours[i] - whole[i]));
            EXPECT_LE(largest, 2 * step) << device.frequency << " Hz, format " << device.format;
        } else {
            const auto loudness = [](const std::vector<float>& sound) {
                double sum = 0;
                for (float value : sound)
                    sum += double(value) * value;
                return std::sqrt(sum / double(sound.size()));
            };
            EXPECT_NEAR(loudness(ours), loudness(whole), 0.01 * loudness(whole));
        }
    }
}

TEST(DeviceSound, NothingToConvertOrNoWayToConvertGivesNothing)
{
    const std::vector<short> voice = voiceLike(22050);
    EXPECT_FALSE(DeviceSound({}, 22050, {44100, AUDIO_S16SYS, 2}).valid());
    EXPECT_FALSE(DeviceSound(voice, 0, {44100, AUDIO_S16SYS, 2}).valid());
    EXPECT_FALSE(DeviceSound(voice, 22050, {0, AUDIO_S16SYS, 2}).valid());
    EXPECT_FALSE(DeviceSound(voice, 22050, {44100, AUDIO_S16SYS, 0}).valid());
    EXPECT_FALSE(DeviceSound(voice, 22050, {44100, 0x1234, 2}).valid());
}
