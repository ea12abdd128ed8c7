#pragma once

#include "exercise/ExerciseRules.h"
#include "platform/Preferences.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class CircleShape;
class LadderView;
class MusicChooser;
class MusicHolder;
class Narrator;
class PictureButton;
class QAbstractButton;
class QCheckBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class Session;
namespace ui {
class LayoutBox;
class PictureLabel;
} // namespace ui

// frmZommel: the screen on which the child works. It lays out the controls, owns the title and
// countdown timers, forwards every event to ExerciseRules and shows what their state says.
class MainScreen : public QWidget {
    Q_OBJECT
public:
    struct Services {
        RandomSource& random;
        SoundOutput& sound;
        Dialogs& dialogs;
        ScoreRecorder& scores;
        MusicHolder& music;
        std::function<SoundClip(const std::string& name)> loadSound;
        const Session& session;
        // Speech and the remembered switches; either may be missing (silent, defaults).
        Narrator* narrator = nullptr;
        PreferencesStore* preferences = nullptr;
        // Where every checked exercise is kept, with the ladder's ratings; by default nowhere.
        ProgressStore& progress = NoProgressStore::instance();
    };

    explicit MainScreen(Services services, QWidget* parent = nullptr);
    ~MainScreen() override;

    // Puts the mascot on the screen at imgAnimGif(0), under the panels, and lets a new series
    // cut its picture into frames.
    void setMascot(QWidget* mascot, std::function<void(const std::string&)> loadAnimation);

    // Starts a series, as showing the screen does.
    void FormLoad();

    ExerciseRules& rules() { return *m_rules; }
    const MainScreenState& state() const { return m_rules->state(); }
    MusicChooser& musicChooser() { return *m_musicChooser; }
    QTimer& titleTimer() { return m_titleTimer; }         // tmrTitel
    QTimer& countdownTimer() { return m_countdownTimer; } // tmrTijd2

    // The screen as the rules last described it; called by the rules before every box.
    void refresh();

    // After the close question: the screen goes, with its timers.
    void closeForGood();

    // Top left of the box of controls on the desktop: windows that the layouts place at a
    // screen position stand relative to it.
    QPoint layoutOrigin() const;
    const Preferences& preferences() const { return m_preferences; }
    // Locks the gear and the red cross behind the parents' question, or unlocks them;
    // remembered.
    void setLocked(bool locked);
    // True when nothing is locked or the parents' question was answered.
    bool passLock();

Q_SIGNALS:
    void infoRequested();
    void helpRequested();
    // The parent's view was asked for (its picture or F9); the flow asks the question.
    void progressRequested();
    void closeRequested();
    // A click on the screen's own background.
    void backgroundClicked();
    // The screen's size changed the run's scale and every control stands at its new place.
    void layoutChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // Keys do what the same click does: 1..9 and 0 the choices, Backspace "Verbeter", Enter
    // "Juist ?" (or "Nog eens" once the series is over), Escape closes the open panel or the
    // help screens, F1 opens the help.
    void keyPressEvent(QKeyEvent* event) override;
    // While a panel is open, Tab goes round its controls only.
    bool focusNextPrevChild(bool next) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildExerciseArea();
    void buildToolBar();
    void buildSettingsPanel();
    void buildMusicChooser();
    // Keeps every control of the settings panel inside its frame at the run's scale.
    void fitSettingsPanel();
    void showExercisePicture(int number);
    // The scale follows the screen: worked out again from the screen's size.
    void relayout();
    void applyMinimumSize();
    void changePreferences(const std::function<void(Preferences&)>& change);

    // The panels: the settings (five frames) and the music chooser. Opening one takes note of
    // its switches and of the keyboard, so that Escape can put both back as they were.
    void openSettings();
    void openMusicChooser();
    void cancelPanel(QWidget* panel);
    bool settingsOpen() const;
    bool musicPanelOpen() const;
    // The open panel that holds the keyboard, else the one opened last; null when none is open.
    QWidget* activePanel() const;
    bool inOpenPanel(const QWidget* widget) const;
    // The controls of the open panels that Tab stops at, in Tab order.
    QList<QWidget*> panelFocusStops() const;
    void focusPanel(QWidget* panel);
    // The keyboard goes back where it was before the panel opened.
    void returnFocusFromPanels();
    void showMusicSwitch();

    Services m_services;
    Preferences m_preferences;
    std::unique_ptr<ExerciseRules> m_rules;
    std::unique_ptr<MusicChooser> m_musicChooser;
    std::function<void(const std::string&)> m_loadAnimation;

    QTimer m_titleTimer;     // tmrTitel
    QTimer m_countdownTimer; // tmrTijd2
    int m_countdownStartsSeen = -1;
    int m_shownPicture = 0;
    bool m_closingForGood = false;

    std::array<CircleShape*, Exercise::kCircles> m_patternCircles{};
    // Only those under the solution row's circles exist.
    std::array<CircleShape*, Exercise::kCircles> m_solutionCircles{};
    // Clicked by the number keys as by the mouse.
    std::array<CircleShape*, kColourCount> m_choiceCircles{};
    ui::LayoutBox* m_box = nullptr;
    ui::PictureLabel* m_arrow = nullptr;
    QLabel* m_solutionLabel = nullptr;
    QPushButton* m_correctButton = nullptr;
    QPushButton* m_checkButton = nullptr;
    QPushButton* m_againButton = nullptr;
    QLabel* m_timeLabel = nullptr;
    QProgressBar* m_countdownBar = nullptr;
    ui::PictureLabel* m_verdictPicture = nullptr;
    std::optional<Verdict> m_shownVerdict;
    QLabel* m_pointsLabel = nullptr;
    QLabel* m_countLabel = nullptr;
    ui::PictureLabel* m_exercisePicture = nullptr;
    QWidget* m_mascot = nullptr;

    PictureButton* m_musicChoiceButton = nullptr;
    PictureButton* m_musicSwitch = nullptr;
    std::optional<bool> m_musicShownOn;
    QPointer<QWidget> m_focusBeforePanel;
    QWidget* m_lastOpenedPanel = nullptr;
    bool m_panelsWereOpen = false;
    // Each switch of the settings panel and whether it was on when the panel opened.
    std::vector<std::pair<QAbstractButton*, bool>> m_settingsWhenOpened;
    std::array<QGroupBox*, 5> m_settingsFrames{};
    QPushButton* m_settingsClose = nullptr;
    std::array<QRadioButton*, 3> m_seriesLengthOptions{}; // 10, 20, 30
    std::array<QRadioButton*, 4> m_colourOptions{};       // 2, 3, 4, "vanzelf"
    LadderView* m_ladder = nullptr;
    QCheckBox* m_timeLimitBox = nullptr;
    QCheckBox* m_soundsBox = nullptr;
    QCheckBox* m_speechBox = nullptr;
    QCheckBox* m_shapesBox = nullptr;
    QGroupBox* m_musicPanel = nullptr;
    std::array<QRadioButton*, 7> m_musicOptions{};
    QPushButton* m_musicOk = nullptr;
};
