#include "exercise/PreferencesKeeper.h"

#include "exercise/Switches.h"

PreferencesKeeper::PreferencesKeeper(PreferencesStore& store)
    : m_store(store), m_preferences(store.load())
{
}

Settings PreferencesKeeper::settings() const
{
    Settings settings;
    settings.colours = m_preferences.colours;
    settings.adaptive = m_preferences.adaptive;
    for (const SwitchSpec& spec : kSwitches)
        if (spec.kept)
            settings.*spec.setting = m_preferences.*spec.kept;
    return settings;
}

void PreferencesKeeper::keep(const Settings& settings)
{
    Preferences changed = m_preferences;
    changed.colours = settings.colours;
    changed.adaptive = settings.adaptive;
    for (const SwitchSpec& spec : kSwitches)
        if (spec.kept)
            changed.*spec.kept = settings.*spec.setting;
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
