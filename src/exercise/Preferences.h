#pragma once

#include "exercise/Switches.h"

// The switches a child sets once and finds again on the next run.
struct Preferences {
    // The panel as remembered: "hoeveel kleuren ?" or "vanzelf", and the switches kSwitches
    // keeps; the rest stays at its defaults.
    Settings panel;
    // The gear and the red cross ask the parents' question first ("op slot", set in the
    // parent's view).
    bool locked = false;

    bool operator==(const Preferences&) const = default;
};

// Where the switches are kept between runs.
class PreferencesStore {
public:
    virtual ~PreferencesStore() = default;
    // The switches as last saved; the defaults where nothing usable was saved.
    virtual Preferences load() = 0;
    // Keeps the switches; a store that cannot be written is silently left as it was.
    virtual void save(const Preferences& preferences) = 0;
};

// Remembers nothing: the defaults at every start, e.g. in tests of other things.
class NoPreferencesStore final : public PreferencesStore {
public:
    static NoPreferencesStore& instance()
    {
        static NoPreferencesStore store;
        return store;
    }
    Preferences load() override { return {}; }
    void save(const Preferences&) override {}
};
