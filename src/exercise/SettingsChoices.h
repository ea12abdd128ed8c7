#pragma once

#include "exercise/Preferences.h"
#include "exercise/PreferencesKeeper.h"
#include "exercise/Switches.h"

// The settings panel's choices, made on the settings a series starts from, and the ones kept
// between runs remembered at once.
class SettingsChoices {
public:
    // The settings start from the switches as last remembered.
    SettingsChoices(PreferencesStore& store, Settings& settings);

    // The switches as remembered: those of the settings panel and the parents' lock.
    const Preferences& remembered() const { return m_remembered.preferences(); }
    // Locks the gear and the red cross behind the parents' question, or unlocks them.
    void setLocked(bool locked) { m_remembered.setLocked(locked); }

    void chooseColours(int colours);     // 2, 3 or 4
    void chooseAdaptive();               // "vanzelf"
    void chooseExercises(int exercises); // 10, 20 or 30
    void setSwitch(Switch which, bool on);

private:
    Settings& m_settings;
    PreferencesKeeper m_remembered;
};
