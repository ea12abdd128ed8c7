#include "platform/system/EspeakSpeaker.h"

#include "platform/WaveImage.h"
#include "platform/system/AudioSystem.h"

#include <SDL.h>
#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>

#include <atomic>
#include <climits>
#include <cstdint>
#include <cstring>

namespace {

// Mix_ChannelFinished takes a plain function and calls it on the audio thread (or inside
// Mix_HaltChannel): it only posts to the speaker, which lives on the Qt thread.
std::atomic<EspeakSpeaker*> g_speaker{nullptr};

// The samples of the phrase being synthesised; eSpeak's callback has no user pointer that
// survives a synchronous Synth call, so it writes here.
std::vector<short>* g_samples = nullptr;

// A phrase longer than this is not one of ours; it would only cost time.
constexpr std::size_t kMaxPhraseBytes = 1000;

int collectSamples(short* samples, int count, espeak_EVENT*)
{
    if (samples != nullptr && count > 0 && g_samples != nullptr)
        g_samples->insert(g_samples->end(), samples, samples + count);
    return 0;
}

void onChannelFinished(int channel)
{
    if (channel != EspeakSpeaker::kChannel)
        return;
    if (EspeakSpeaker* speaker = g_speaker.load())
        QMetaObject::invokeMethod(speaker, "channelEnded", Qt::QueuedConnection);
}

} // namespace

EspeakSpeaker::EspeakSpeaker(AudioSystem& audio, Voice voice)
    : m_audio(audio), m_voice(std::move(voice))
{
    if (!m_audio.available())
        return;
    // The effects take any free channel; this one is never among them.
    Mix_ReserveChannels(kChannel + 1);
    g_speaker.store(this);
    Mix_ChannelFinished(onChannelFinished);
}

EspeakSpeaker::~EspeakSpeaker()
{
    if (m_audio.available()) {
        // Taken under the audio lock: no callback is running once this returns.
        Mix_ChannelFinished(nullptr);
        g_speaker.store(nullptr);
        Mix_HaltChannel(kChannel);
    }
    m_chunk.reset();
    if (m_state == VoiceState::Ready)
        espeak_ng_Terminate();
}

bool EspeakSpeaker::loadVoice()
{
    if (m_state != VoiceState::NotLoaded)
        return m_state == VoiceState::Ready;
    m_state = VoiceState::Broken;

    // The espeak_ng calls report a missing data folder as a status; espeak_Initialize would
    // print it on stderr.
    espeak_ng_InitializePath(m_voice.dataPath.empty() ? nullptr : m_voice.dataPath.c_str());
    espeak_ng_ERROR_CONTEXT context = nullptr;
    if (espeak_ng_Initialize(&context) != ENS_OK) {
        espeak_ng_ClearErrorContext(&context);
        espeak_ng_Terminate();
        return false;
    }
    if (espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr) != ENS_OK) {
        espeak_ng_Terminate();
        return false;
    }
    m_sampleRate = espeak_ng_GetSampleRate();
    espeak_SetSynthCallback(collectSamples);
    // A voice that does not load would leave eSpeak speaking some other language.
    if (m_sampleRate <= 0 || espeak_SetVoiceByName(m_voice.name.c_str()) != EE_OK) {
        espeak_ng_Terminate();
        return false;
    }
    espeak_SetParameter(espeakRATE, m_voice.wordsPerMinute, 0);
    espeak_SetParameter(espeakPITCH, m_voice.pitch, 0);
    m_state = VoiceState::Ready;
    return true;
}

std::vector<short> EspeakSpeaker::synthesise(const std::string& phrase)
{
    std::vector<short> samples;
    if (phrase.empty() || phrase.size() > kMaxPhraseBytes || !loadVoice())
        return samples;
    g_samples = &samples;
    // Synchronous: every sample has been handed to collectSamples when this returns.
    const espeak_ERROR result = espeak_Synth(phrase.c_str(), phrase.size() + 1, 0, POS_CHARACTER, 0,
                                             espeakCHARS_UTF8, nullptr, nullptr);
    g_samples = nullptr;
    if (result != EE_OK)
        samples.clear();
    return samples;
}

bool EspeakSpeaker::say(const std::string& phrase)
{
    stop();
    if (!m_audio.available())
        return false;
    const std::vector<short> samples = synthesise(phrase);
    if (samples.empty())
        return false;
    const std::string wave = monoWaveImage(samples, m_sampleRate);
    if (wave.size() > INT_MAX)
        return false;
    SDL_RWops* reader = SDL_RWFromConstMem(wave.data(), static_cast<int>(wave.size()));
    if (reader == nullptr)
        return false;
    // The mixer converts the voice's 22050 Hz mono into the device's format, in its own copy.
    m_chunk.reset(Mix_LoadWAV_RW(reader, 1));
    if (!m_chunk || Mix_PlayChannel(kChannel, m_chunk.get(), 0) < 0) {
        m_chunk.reset();
        return false;
    }
    return true;
}

void EspeakSpeaker::stop()
{
    if (!m_audio.available() || !m_chunk)
        return;
    // The channel lets go of the chunk before this returns; its end reaches channelEnded().
    Mix_HaltChannel(kChannel);
    m_chunk.reset();
}

void EspeakSpeaker::channelEnded()
{
    // A phrase cut off by a newer one ends while the newer one plays: not silence yet.
    if (Mix_Playing(kChannel) != 0)
        return;
    if (m_onSilence)
        m_onSilence();
}
