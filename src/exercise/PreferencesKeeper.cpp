#include "exercise/PreferencesKeeper.h"

PreferencesKeeper::PreferencesKeeper(PreferencesStore& store)
    : m_store(store), m_preferences(store.load())
{
}

Settings PreferencesKeeper::settings() const
{
    Settings settings;
    settings.colours = m_preferences.colours;
    settings.adaptive = m_preferences.adaptive;
    settings.sounds = m_preferences.sounds;
    settings.speech = m_preferences.speech;
    settings.shapes = m_preferences.shapes;
    return settings;
}

void PreferencesKeeper::keep(const Settings& settings)
{
    Preferences changed = m_preferences;
    changed.colours = settings.colours;
    changed.adaptive = settings.adaptive;
    changed.sounds = settings.sounds;
    changed.speech = settings.speech;
    changed.shapes = settings.shapes;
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
