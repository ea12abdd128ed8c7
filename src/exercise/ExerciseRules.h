#pragma once

#include "exercise/ExerciseLog.h"
#include "exercise/MainScreenState.h"
#include "exercise/PlayServices.h"
#include "exercise/PreferencesKeeper.h"
#include "exercise/ProgressRatings.h"
#include "exercise/RowCover.h"
#include "exercise/Switches.h"
#include "ladder/AdaptiveLadder.h"
#include "platform/SoundOutput.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

class ScoreRecorder;

// What the main screen's rules need from outside: the program's services, and the screen's.
struct ExerciseServices {
    PlayServices play;
    ScoreRecorder& scores;
    // Reads a clip from the program's sound folder; empty when it cannot.
    std::function<SoundClip(const std::string& name)> loadSound;
    // Cuts the mascot picture at this path into frames and starts its cycle.
    std::function<void(const std::string& path)> loadAnimation;
    // Makes the screen show the state; called before every box and sound, and after every
    // operation.
    std::function<void()> refresh;
    // Puts what the screen shows on the display at once, without running other events; for
    // the moment before a sound holds the program.
    std::function<void()> paintNow;
    // Says a phrase aloud, cutting off the one before; may be empty.
    std::function<void(const std::string& phrase)> say = {};
};

// The main screen's operations over MainScreenState: starting a series, the colour patterns,
// answer entry, the check and the countdown.
class ExerciseRules {
public:
    // The first series starts from the switches as last remembered.
    explicit ExerciseRules(ExerciseServices services);
    // ... or from these settings.
    ExerciseRules(ExerciseServices services, Settings settings);

    const MainScreenState& state() const { return m_state; }
    // The switches as remembered: those of the settings panel and the parents' lock.
    const Preferences& remembered() const { return m_remembered.preferences(); }
    // Locks the gear and the red cross behind the parents' question, or unlocks them.
    void setLocked(bool locked);
    // The ladder of "vanzelf" as it stands.
    const AdaptiveLadder& ladder() const { return *m_ladder; }

    // Starts a new series from the settings.
    void startSeries();
    // Turns the caption one step. Nothing else changes, so the screen is not refreshed: it
    // shows the new caption itself.
    void scrollTitle();

    // Settings panel.
    void openSettings();
    void closeSettings();
    // Escape: the panel closes and the series goes on; the screen has put the switches back.
    void cancelSettings();
    void chooseColours(int colours);     // 2, 3 or 4
    void chooseAdaptive();               // "vanzelf"
    void chooseExercises(int exercises); // 10, 20 or 30
    // A switch of the panel; one kept between runs is remembered at once.
    void setSwitch(Switch which, bool on);
    void restart(); // "Nog eens"

    // Answer entry and the check.
    void choose(int choice); // the choice circle 0..9
    void correct();
    void check();
    void countdownTick();

    // The program closes: a series not finished is kept as broken off.
    void leave();

    // Something hides the row from the child, or no longer does. While anything hides it, the
    // countdown and the row's time stand still and its question waits; they go on where they
    // were once nothing does.
    void setCovered(RowCover cover, bool covered);

    // The child's name has been typed. A first row of "vanzelf" not yet touched was chosen for
    // the name before it: it is laid out again for this child.
    void childNamed();
    // Everything kept of the child who plays was wiped: the ladder forgets the child's rating,
    // the series so far is forgotten and a new one starts, from nothing.
    void forgetChild();

    // While held, the question of a new row waits, e.g. behind the name box at start-up, which
    // would cover the row; released, it is said if its row is still open.
    void holdQuestion(bool held);

    // lblVraag, the question over the row. Tidied for the ear, it is said for each new row once
    // the row is laid out and no box of the check that led to it is open any more.
    static constexpr const char* kQuestion =
        "Welke kleur komt er in het rondje boven het pijltje ?";

    // The adults' note when the progress store cannot keep an exercise.
    static constexpr const char* kProgressNotKept =
        "De voortgang kon niet bewaard worden; er wordt gewoon verder gespeeld.";

private:
    void startNewExercise();
    void layOutPattern();
    // The row for the unit of the series or of the ladder, from the last shuffle.
    void layOutRow();
    void freshLadder();
    void nextExercise();
    void startCountdown();
    void checkAnswer(bool timedOut);
    // Hands the checked exercise to the progress store; false when it could not keep it.
    bool keepExercise(bool right, int earned, bool timedOut);
    void refresh();
    // The remembered switches follow the settings.
    void remember();
    void say(const std::string& phrase);
    void sayPendingQuestion();

    ExerciseServices m_services;
    PreferencesKeeper m_remembered;
    MainScreenState m_state;
    SoundClip m_rightSound;
    SoundClip m_wrongSound;
    bool m_questionPending = false;
    bool m_questionHeld = false;

    // What the progress store is told of the running series and exercise.
    ExerciseLog m_log;
    bool m_progressFaultTold = false;
    ProgressRatings m_ratings;
    std::unique_ptr<AdaptiveLadder> m_ladder;
    std::array<bool, kRowCovers> m_covers{};
    double m_abilityBefore = 0; // the child's, as the row last checked was chosen
};
