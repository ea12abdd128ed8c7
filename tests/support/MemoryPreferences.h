#pragma once

#include "exercise/Preferences.h"

// Keeps the switches in memory and counts the saves.
struct MemoryPreferences final : PreferencesStore {
    Preferences kept;
    int saves = 0;
    Preferences load() override { return kept; }
    void save(const Preferences& preferences) override
    {
        kept = preferences;
        ++saves;
    }
};
