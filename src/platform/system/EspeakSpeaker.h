#pragma once

#include "platform/Speaker.h"

#include <QObject>

#include <SDL_mixer.h>

#include <memory>
#include <string>
#include <vector>

class AudioSystem;

// The eSpeak NG voice, synthesised in memory and played on a mixer channel of its own, so that
// the right/wrong sounds and the music go on beside it. Nothing is written to disk and no
// other program runs. The voice is loaded on the first phrase; without its data, with a voice
// that does not load, or without a sound device it stays silent and say() returns false.
//
// eSpeak NG keeps one voice for the whole process: make one speaker at a time, on the Qt
// thread, and destroy it before the AudioSystem.
class EspeakSpeaker final : public QObject, public Speaker {
    Q_OBJECT
public:
    struct Voice {
        std::string name = "nl+f3"; // Dutch, a friendly female variant
        int wordsPerMinute = 150;   // eSpeak's default is 175: a little slower for young ears
        int pitch = 58;             // 0..100, 50 is eSpeak's default
        // The folder holding espeak-ng-data, or that folder itself; empty for the system's.
        std::string dataPath;
    };

    explicit EspeakSpeaker(AudioSystem& audio, Voice voice);
    explicit EspeakSpeaker(AudioSystem& audio) : EspeakSpeaker(audio, Voice{}) {}
    ~EspeakSpeaker() override;
    EspeakSpeaker(const EspeakSpeaker&) = delete;
    EspeakSpeaker& operator=(const EspeakSpeaker&) = delete;

    bool say(const std::string& phrase) override;
    void stop() override;
    void setSilenceHandler(std::function<void()> handler) override
    {
        m_onSilence = std::move(handler);
    }

    // The phrase as 16-bit mono samples at sampleRate(); empty when the voice cannot speak.
    std::vector<short> synthesise(const std::string& phrase);
    int sampleRate() const { return m_sampleRate; }

    // The mixer channel kept for the voice.
    static constexpr int kChannel = 0;

private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
    };

    bool loadVoice();

private Q_SLOTS:
    // The channel stopped: posted from the mixer's finished callback.
    void channelEnded();

private:
    AudioSystem& m_audio;
    Voice m_voice;
    enum class VoiceState { NotLoaded, Ready, Broken } m_state = VoiceState::NotLoaded;
    int m_sampleRate = 0;
    std::unique_ptr<Mix_Chunk, ChunkDeleter> m_chunk; // the phrase on the channel
    std::function<void()> m_onSilence;
};
