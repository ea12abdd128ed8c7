#pragma once

#include "exercise/MainScreenState.h"
#include "exercise/Preferences.h"

// The remembered switches: read from their store once, when the keeper is made, and written
// back each time one of them changes.
class PreferencesKeeper {
public:
    explicit PreferencesKeeper(PreferencesStore& store);

    const Preferences& preferences() const { return m_preferences; }
    // What a first series starts from: the remembered switches, the rest as the panel's
    // defaults.
    Settings settings() const;
    // Takes the remembered switches from the settings; saved when one of them changed.
    void keep(const Settings& settings);
    // Locks the gear and the red cross behind the parents' question, or unlocks them.
    void setLocked(bool locked);

private:
    void save(const Preferences& changed);

    PreferencesStore& m_store;
    Preferences m_preferences;
};
