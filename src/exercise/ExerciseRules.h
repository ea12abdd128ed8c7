#pragma once

#include "exercise/ExerciseLog.h"
#include "exercise/KindChooser.h"
#include "exercise/MainScreenState.h"
#include "exercise/PlayServices.h"
#include "exercise/RowCover.h"
#include "exercise/SettingsChoices.h"
#include "exercise/SpokenQuestion.h"
#include "exercise/Switches.h"
#include "exercise/VerdictFeedback.h"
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

// The main screen's operations over MainScreenState: starting a series, laying out each row,
// answer entry, the check and the countdown. The panel's choices, the verdict's sound and
// boxes, the spoken question and the kind of each row are classes of their own.
class ExerciseRules {
public:
    // The first series starts from the switches as last remembered.
    explicit ExerciseRules(ExerciseServices services);
    // ... or from these settings.
    ExerciseRules(ExerciseServices services, Settings settings);

    const MainScreenState& state() const { return m_state; }
    // The switches as remembered: those of the settings panel and the parents' lock.
    const Preferences& remembered() const { return m_choices.remembered(); }
    // Locks the gear and the red cross behind the parents' question, or unlocks them.
    void setLocked(bool locked);
    // The ladder of "vanzelf" as it stands.
    const AdaptiveLadder& ladder() const { return m_kinds.ladder(); }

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
    void stepBack();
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
    static constexpr const char* kQuestion = SpokenQuestion::kText;

    // The adults' note when the progress store cannot keep an exercise.
    static constexpr const char* kProgressNotKept =
        "De voortgang kon niet bewaard worden; er wordt gewoon verder gespeeld.";

private:
    // What the check finds in the row.
    struct Judgement {
        bool right = false;
        int rightCircles = 0;
        double rightShare = 0; // of the circles the child fills, 0 to 1
    };

    void startNewExercise();
    void layOutPattern();
    // Lays out the next row, for the kind of the series or of the ladder, from the last
    // shuffle: every kind of row starts here.
    void layOutRow();
    // Judges the row on the screen: every kind of row is checked here.
    Judgement judgeRow() const;
    void nextExercise();
    void startCountdown();
    void checkAnswer(bool timedOut);
    // The ladder takes the checked row, in "vanzelf".
    void tellLadder(const Judgement& judgement, bool timedOut);
    // Hands the checked exercise to the progress store; false when it could not keep it.
    bool keepExercise(const Judgement& judgement, int earned, bool timedOut);
    void refresh();
    void sayPendingQuestion();

    ExerciseServices m_services;
    MainScreenState m_state;
    SettingsChoices m_choices;
    VerdictFeedback m_feedback;
    SpokenQuestion m_question;
    KindChooser m_kinds;

    // What the progress store is told of the running series and exercise.
    ExerciseLog m_log;
    bool m_progressFaultTold = false;
    std::array<bool, kRowCovers> m_covers{};
};
