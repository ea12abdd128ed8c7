#pragma once

#include "platform/Speaker.h"

#include <QObject>

#include <SDL_mixer.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class AudioSystem;
class DeviceSound;

// The eSpeak NG voice, played on a mixer channel of its own, so that the right/wrong sounds and
// the music go on beside it. Each phrase is synthesised by the program's small voice program
// (zommel-voice beside the program file), which hands the sound back through a pipe: damaged
// voice data that makes eSpeak crash or spin takes down that process only. Nothing is written
// to disk. The voice program runs on a thread of the speaker's own, so the caller never waits for
// it: say() hands the phrase over and returns, and the phrase plays when it is ready. A phrase
// the voice program does not finish in time (a busy machine) is dropped and the next one is
// tried; only after several failures in a row (no voice data, a voice that does not load, a
// voice program that fails or crashes) does the voice rest, and say() returns false, until it
// tries again a while later. Without a sound device the voice is silent.
//
// Make it on the Qt thread and destroy it before the AudioSystem.
class VoiceSpeaker final : public QObject, public Speaker {
    Q_OBJECT
public:
    struct Voice {
        std::string name = "nl+f3"; // Dutch, a friendly female variant
        int wordsPerMinute = 150;   // eSpeak's default is 175: a little slower for young ears
        int pitch = 58;             // 0..100, 50 is eSpeak's default
        // The folder holding espeak-ng-data, or that folder itself; empty for the system's.
        std::string dataPath;
        // The voice program; empty for zommel-voice beside the program file.
        std::string helper;
        // How long the voice program may take over one phrase: a phrase that comes later would
        // no longer fit what is on the screen.
        std::chrono::milliseconds timeLimit{3000};
        // Failures in a row after which the voice rests, and for how long.
        int failuresBeforeRest = 3;
        std::chrono::milliseconds rest{std::chrono::minutes(2)};
    };

    explicit VoiceSpeaker(AudioSystem& audio, Voice voice);
    explicit VoiceSpeaker(AudioSystem& audio) : VoiceSpeaker(audio, Voice{}) {}
    ~VoiceSpeaker() override;
    VoiceSpeaker(const VoiceSpeaker&) = delete;
    VoiceSpeaker& operator=(const VoiceSpeaker&) = delete;

    bool say(const std::string& phrase) override;
    void stop() override;
    void setSilenceHandler(std::function<void()> handler) override
    {
        m_onSilence = std::move(handler);
    }

    // The phrase as 16-bit mono samples at sampleRate(); empty when the voice cannot speak.
    // Waits for the voice program: not for the Qt thread, which say() never holds up.
    std::vector<short> synthesise(const std::string& phrase);
    int sampleRate() const { return m_sampleRate; }

    // The mixer channel kept for the voice.
    static constexpr int kChannel = 0;

private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
    };

    // The mixer asks the channel for its next sound: the phrase goes in the silence's place.
    static void fillFromPhrase(int channel, void* stream, int length, void* speaker);

private Q_SLOTS:
    // The channel stopped: posted from the mixer's finished callback.
    void channelEnded();

private:
    class Worker;
    struct Synthesis;

    static Synthesis synthesiseWith(const Voice& voice, const std::string& phrase,
                                    const std::function<bool()>& interrupted);
    // The phrase numbered `phrase` has been played to its end.
    void phraseEnded(unsigned phrase);
    // The voice program's work on the phrase asked as `asked`, posted from the worker.
    void synthesised(unsigned asked, Synthesis synthesis);
    bool play(std::vector<short> samples, int rate);
    // Stops what plays and forgets the phrase on its way; true when one was on its way.
    bool cutOff();
    void failed();
    void tellSilence();

    AudioSystem& m_audio;
    Voice m_voice;
    int m_sampleRate = 0;
    int m_failures = 0; // in a row
    std::chrono::steady_clock::time_point m_restUntil{};
    unsigned m_asked = 0;    // the number of the latest phrase handed to the worker
    bool m_awaiting = false; // that phrase is still with the voice program
    std::unique_ptr<Worker> m_worker;
    // The channel plays a short silence over and over while a phrase lasts, and the phrase is
    // put in its place as it goes: the mixer plays only whole chunks in the device's format.
    std::vector<std::uint8_t> m_silence;
    std::unique_ptr<Mix_Chunk, ChunkDeleter> m_loop;
    std::unique_ptr<DeviceSound> m_phrase; // read on the audio thread while the channel plays
    unsigned m_phraseNumber = 0;
    bool m_endTold = false; // the audio thread's: the end of this phrase has been posted
    std::function<void()> m_onSilence;
};
