#pragma once

#include "exercise/ExerciseRules.h"
#include "exercise/Preferences.h"
#include "exercise/ui/PanelKeyboard.h"
#include "media/Narrator.h"
#include "platform/SystemClock.h"
#include "progress/ParentGateWait.h"
#include "ui/LayoutScale.h"

#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class ExerciseView;
class MusicChooser;
class MusicHolder;
class MusicPanel;
class Session;
class SettingsPanel;
class ToolBar;
namespace ui {
class LayoutBox;
} // namespace ui

// frmZommel: the screen on which the child works. It puts together the exercise, the tool bar
// and the two panels, owns the title and countdown timers, maps the keys to the clicks,
// forwards every event to ExerciseRules and shows what their state says.
class MainScreen : public QWidget {
    Q_OBJECT
public:
    struct Services {
        PlayServices play;
        ScoreRecorder& scores;
        MusicHolder& music;
        std::function<SoundClip(const std::string& name)> loadSound;
        // Speech; by default silent.
        Narrator& narrator = Narrator::none();
    };

    // Drawn at the scale; one that follows the screen is fitted again to the screen's size.
    explicit MainScreen(Services services, const ui::LayoutScale& scale = {},
                        QWidget* parent = nullptr);
    ~MainScreen() override;

    // Puts the mascot on the screen at imgAnimGif(0), under the panels, and lets a new series
    // cut its picture into frames.
    void setMascot(QWidget* mascot, std::function<void(const std::string&)> loadAnimation);

    // Starts a series, as showing the screen does.
    void startSeries();

    ExerciseRules& rules() { return *m_rules; }
    const MainScreenState& state() const { return m_rules->state(); }
    QTimer& titleTimer() { return m_titleTimer; }         // tmrTitel
    QTimer& countdownTimer() { return m_countdownTimer; } // tmrTijd2

    // The screen as the rules last described it; called by the rules before every box.
    void refresh();

    // After the close question: the screen goes, with its timers.
    void closeForGood();

    // Top left of the box of controls on the desktop: windows that the layouts place at a
    // screen position stand relative to it.
    QPoint layoutOrigin() const;
    const ui::LayoutScale& scale() const { return m_scale; }
    const Preferences& preferences() const { return m_rules->remembered(); }
    // Locks the gear and the red cross behind the parents' question, or unlocks them;
    // remembered.
    void setLocked(bool locked);
    // True when nothing is locked or the parents' question was answered.
    bool passLock();
    // Asks the parents' question, with the row hidden meanwhile; true when it was answered.
    bool askParentGate();

Q_SIGNALS:
    void infoRequested();
    void helpRequested();
    // The parent's view was asked for (its picture or F9); the flow asks the question.
    void progressRequested();
    void closeRequested();
    // A click on the screen's own background.
    void backgroundClicked();
    // The screen's size gave it a new scale and every control stands at its new place.
    void scaleChanged(const ui::LayoutScale& scale);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // Keys do what the same click does: 1..9 and 0 the choices, Backspace "Verbeter", Enter
    // "Juist ?" (or "Nog eens" once the series is over), Escape closes the open panel or the
    // help screens, F1 opens the help.
    void keyPressEvent(QKeyEvent* event) override;
    // While a panel is open, Tab goes round its controls only.
    bool focusNextPrevChild(bool next) override;
    // Enter reaches the screen before the control with the frame: a full row is checked
    // whatever has it.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    using Panel = PanelKeyboard::Panel;
    // A key and what it does: the handler the same click runs, and while a panel is open its
    // own (none: the key does nothing there).
    struct KeyAction {
        int key;
        std::function<void()> press;
        std::function<void()> inPanel = {};
    };

    void buildPanels();
    void buildKeyMap();
    // Enter outside the panels, with the keyboard where it is now.
    void pressEnter();
    // The scale follows the screen: worked out again from the screen's size.
    void relayout();
    // Every part of the screen at its place at the scale.
    void layOut(const ui::LayoutScale& scale);
    void applyMinimumSize();

    // Opening a panel takes note of its switches and of the keyboard, so that Escape can put
    // both back as they were.
    void openSettings();
    void openMusicChooser();
    void cancelPanel(Panel panel);
    bool settingsOpen() const;
    bool musicPanelOpen() const;

    Services m_services;
    ui::LayoutScale m_scale;
    std::unique_ptr<ExerciseRules> m_rules;
    std::unique_ptr<MusicChooser> m_musicChooser;
    std::function<void(const std::string&)> m_loadAnimation;
    // Wrong answers to the parents' question make the next one wait, for the whole run.
    ParentGateWait m_gateWait{SystemClock::instance()};

    QTimer m_titleTimer;     // tmrTitel
    QTimer m_countdownTimer; // tmrTijd2
    int m_countdownStartsSeen = -1;
    // What was left of the countdown's step when the row was hidden, -1 for none: the
    // countdown goes on from there, through the one-shot timer, then step by step again.
    int m_tickLeftMs = -1;
    QTimer m_countdownRest;
    bool m_closingForGood = false;

    ui::LayoutBox* m_box = nullptr;
    ExerciseView* m_exercise = nullptr;
    ToolBar* m_toolBar = nullptr;
    SettingsPanel* m_settings = nullptr;
    MusicPanel* m_musicPanel = nullptr;
    QWidget* m_mascot = nullptr;
    std::unique_ptr<PanelKeyboard> m_panelKeyboard;
    std::vector<KeyAction> m_keys;
};
