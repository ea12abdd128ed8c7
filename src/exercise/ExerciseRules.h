#pragma once

#include "exercise/MainScreenState.h"
#include "exercise/ProgressRatings.h"
#include "ladder/AdaptiveLadder.h"
#include "platform/SoundOutput.h"
#include "platform/SystemClock.h"
#include "progress/NoProgressStore.h"

#include <functional>
#include <string>

class Dialogs;
class RandomSource;
class ScoreRecorder;
class Session;

// What the main screen's rules need from outside.
struct ExerciseServices {
    RandomSource& random;
    SoundOutput& sound;
    Dialogs& dialogs;
    ScoreRecorder& scores;
    // Reads a clip from the program's sound folder; empty when it cannot.
    std::function<SoundClip(const std::string& name)> loadSound;
    // Cuts the mascot picture at this path into frames and starts its cycle.
    std::function<void(const std::string& path)> loadAnimation;
    // The program folder, whose Beeld folder holds the mascot.
    const Session& session;
    // Makes the screen show the state; called before every box and sound, and after every
    // operation.
    std::function<void()> refresh;
    // Puts what the screen shows on the display at once, without running other events; for
    // the moment before a sound holds the program.
    std::function<void()> paintNow;
    // Says a phrase aloud, cutting off the one before; may be empty.
    std::function<void(const std::string& phrase)> say = {};
    // Keeps every checked exercise and series, per child, and in "vanzelf" the ladder's
    // ratings; by default nothing is kept.
    ProgressStore& progress = NoProgressStore::instance();
    // When each row appeared and was checked, and so how quickly it was answered.
    const Clock& clock = SystemClock::instance();
};

// The main screen's operations over MainScreenState: starting a series, the colour patterns,
// answer entry, the check and the countdown.
class ExerciseRules {
public:
    // The settings are those of the first series, e.g. the sounds switch as last remembered.
    explicit ExerciseRules(ExerciseServices services, Settings settings = {});

    const MainScreenState& state() const { return m_state; }
    // The ladder of "vanzelf" as it stands.
    const AdaptiveLadder& ladder() const { return m_ladder; }

    // Starts a new series from the settings.
    void FormLoad();
    void TitleTick();

    // Settings panel.
    void OpenSettings();
    void CloseSettings();
    // Escape: the panel closes and the series goes on; the screen has put the switches back.
    void CancelSettings();
    void ChooseColours(int colours);     // 2, 3 or 4
    void ChooseAdaptive();               // "vanzelf"
    void ChooseExercises(int exercises); // 10, 20 or 30
    void SetTimeLimit(bool on);
    void SetSounds(bool on);
    // The helpers of the screen ("spreken", "vormpjes"), kept with each series.
    void SetHelpers(bool speech, bool shapes);
    void Restart(); // "Nog eens"

    // Answer entry and the check.
    void Choose(int choice); // the choice circle 0..9
    void Correct();
    void Check();
    void CountdownTick();

    // The program closes: a series not finished is kept as broken off.
    void Leave();

    // While held, the question of a new row waits, e.g. behind the name box at start-up, which
    // would cover the row; released, it is said if its row is still open.
    void HoldQuestion(bool held);

    // lblVraag as it is said for each new row: without the blank before "?". It is said once the
    // row is laid out and no box of the check that led to it is open any more.
    static const std::string kSpokenQuestion;

private:
    void StartNewExercise();
    void LayOutPattern();
    void NextExercise();
    void StartCountdown();
    void CheckAnswer(bool timedOut);
    // Hands the checked exercise to the progress store; false when it could not keep it.
    bool keepExercise(bool right, int earned, bool timedOut);
    void endKeptSeries(bool finished);
    // How quickly the row was answered: 1 at once, 0 at the time limit or the slow end.
    double answerSpeed() const;
    void refresh();
    void say(const std::string& phrase);
    void sayPendingQuestion();

    ExerciseServices m_services;
    MainScreenState m_state;
    SoundClip m_rightSound;
    SoundClip m_wrongSound;
    bool m_questionPending = false;
    bool m_questionHeld = false;

    // What the progress store is told of the running series and exercise.
    SeriesRecord m_keptSeries;
    bool m_seriesHasKeptExercise = false;
    Moment m_exerciseShown;
    int m_corrections = 0;
    bool m_progressFaultShown = false;
    ProgressRatings m_ratings;
    AdaptiveLadder m_ladder;
    double m_abilityBefore = 0; // the child's, as the row last checked was chosen
};
