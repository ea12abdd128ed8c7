#include "exercise/PreferencesKeeper.h"

#include "exercise/Switches.h"

PreferencesKeeper::PreferencesKeeper(PreferencesStore& store)
    : m_store(store), m_preferences(store.load())
{
}

namespace {
// The remembered parts of the panel, from one settings to another.
void copyKept(const Settings& from, Settings& to)
{
    to.colours = from.colours;
    to.adaptive = from.adaptive;
    for (const SwitchSpec& spec : kSwitches)
        if (spec.preferenceKey)
            to.*spec.setting = from.*spec.setting;
}
} // namespace

Settings PreferencesKeeper::settings() const
{
    Settings settings;
    copyKept(m_preferences.panel, settings);
    return settings;
}

void PreferencesKeeper::keep(const Settings& settings)
{
    Preferences changed = m_preferences;
    copyKept(settings, changed.panel);
    save(changed);
}
void PreferencesKeeper::setLocked(bool locked)
{
    Preferences changed = m_preferences;
    changed.locked = locked;
    save(changed);
}

void PreferencesKeeper::save(const Preferences& changed)
{
    if (changed == m_preferences)
        return;
    m_preferences = changed;
    m_store.save(m_preferences);
}
