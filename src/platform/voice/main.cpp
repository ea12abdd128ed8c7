// The voice's own small program: synthesises one phrase with eSpeak NG and writes the sound to
// stdout: a header of the sample rate and the number of samples (each 4 bytes, little-endian),
// then the 16-bit mono samples in the machine's order. The number comes first so that the
// program can read the samples straight into a phrase of their size. The program runs it once per
// phrase, so that damaged voice data, which can make eSpeak crash or spin, takes down only this
// process.
//   zommel-voice VOICE WORDS-PER-MINUTE PITCH DATA-FOLDER PHRASE
// DATA-FOLDER may be empty for the system's. Ends with 0 when the phrase was synthesised,
// 1 when the voice cannot speak it, 2 on wrong arguments.
#include "platform/WriteAll.h"

#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::vector<short> g_samples;

int collectSamples(short* samples, int count, espeak_EVENT*)
{
    if (samples != nullptr && count > 0)
        g_samples.insert(g_samples.end(), samples, samples + count);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 6)
        return 2;
    const char* voice = argv[1];
    const int wordsPerMinute = std::atoi(argv[2]);
    const int pitch = std::atoi(argv[3]);
    const std::string dataPath = argv[4];
    const std::string phrase = argv[5];

    // The espeak_ng calls report a missing data folder as a status; espeak_Initialize would
    // print it on stderr.
    espeak_ng_InitializePath(dataPath.empty() ? nullptr : dataPath.c_str());
    espeak_ng_ERROR_CONTEXT context = nullptr;
    if (espeak_ng_Initialize(&context) != ENS_OK) {
        espeak_ng_ClearErrorContext(&context);
        return 1;
    }
    if (espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr) != ENS_OK)
        return 1;
    const int sampleRate = espeak_ng_GetSampleRate();
    espeak_SetSynthCallback(collectSamples);
    // A voice that does not load would leave eSpeak speaking some other language.
    if (sampleRate <= 0 || espeak_SetVoiceByName(voice) != EE_OK)
        return 1;
    espeak_SetParameter(espeakRATE, wordsPerMinute, 0);
    espeak_SetParameter(espeakPITCH, pitch, 0);
    // Synchronous: every sample has been handed to collectSamples when this returns.
    if (espeak_Synth(phrase.c_str(), phrase.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8,
                     nullptr, nullptr) != EE_OK ||
        g_samples.empty())
        return 1;

    unsigned char header[8];
    const auto put = [&header](int at, std::uint32_t value) {
        for (int k = 0; k < 4; ++k)
            header[at + k] = static_cast<unsigned char>((value >> (8 * k)) & 0xFF);
    };
    put(0, static_cast<std::uint32_t>(sampleRate));
    put(4, static_cast<std::uint32_t>(g_samples.size()));
    if (!writeAll(STDOUT_FILENO, {reinterpret_cast<const char*>(header), sizeof header}) ||
        !writeAll(STDOUT_FILENO, {reinterpret_cast<const char*>(g_samples.data()),
                                  g_samples.size() * sizeof(short)}))
        return 1;
    // No espeak_ng_Terminate: the process ends here, and a damaged voice could crash in it.
    return 0;
}
