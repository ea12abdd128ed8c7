#pragma once

#include "exercise/MainScreenState.h"
#include "exercise/Switches.h"

#include <QObject>

#include <array>
#include <utility>
#include <vector>

class QAbstractButton;
class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QWidget;

// The settings panel of the main screen: five frames in the screen's layout box (colours,
// exercises, time limit, sounds, "hulpjes ?"), each standing at its own place among the
// screen's controls. It says which choice was made; the screen hands that to the rules.
class SettingsPanel : public QObject {
    Q_OBJECT
public:
    // The options and switches start as the settings say.
    SettingsPanel(QWidget* box, const Settings& shown);

    void setVisible(bool visible);
    // Whether the widget lies in one of the frames.
    bool contains(const QWidget* widget) const;
    // Whether a shown frame holds this widget, e.g. the one with the keyboard.
    bool showsWith(const QWidget* widget) const;
    // Puts the widget under the frames where they overlap it.
    void coverWidget(QWidget* widget) const;

    // On opening: takes note of every switch, so that Escape can put each back.
    void rememberSwitches();
    // Each switch back as it was when the panel opened, through its own signal.
    void putSwitchesBack();

    // Keeps every control inside its frame at the run's scale.
    void fit();

Q_SIGNALS:
    void coloursChosen(int colours); // 2, 3 or 4
    void adaptiveChosen();           // "vanzelf"
    void exercisesChosen(int exercises);
    void switched(Switch which, bool on);
    void closeClicked(); // "Sluiten"

private:
    void buildOptions(const Settings& shown);
    void buildSwitches(const Settings& shown);

    std::array<QGroupBox*, 5> m_frames{};                 // sound, length, colours, time, helpers
    std::array<QRadioButton*, 3> m_seriesLengthOptions{}; // 10, 20, 30
    std::array<QRadioButton*, 4> m_colourOptions{};       // 2, 3, 4, "vanzelf"
    std::array<QCheckBox*, kSwitches.size()> m_switchBoxes{}; // in the order of kSwitches
    QPushButton* m_close = nullptr;
    // Each switch and whether it was on when the panel opened.
    std::vector<std::pair<QAbstractButton*, bool>> m_whenOpened;
};
