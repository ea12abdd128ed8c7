/*
 * Writes the panel's choices into the caller's Settings, held by reference, and passes them whole
 * to the keeper where a choice is to be remembered. A number outside the allowed ones leaves the
 * settings as they were.
 */
#include "exercise/SettingsChoices.h"

SettingsChoices::SettingsChoices(PreferencesStore& store, Settings& settings)
    : m_settings(settings), m_remembered(store)
{
    m_settings = m_remembered.settings();
}

void SettingsChoices::chooseColours(int colours)
{
    // A fixed number of colours and the adaptive ladder exclude each other, so choosing one ends
    // the other.
    if (colours >= 2 && colours <= 4) {
        m_settings.colours = colours;
        m_settings.adaptive = false;
    }
    m_remembered.keep(m_settings);
}

void SettingsChoices::chooseAdaptive()
{
    m_settings.adaptive = true;
    m_remembered.keep(m_settings);
}

void SettingsChoices::chooseExercises(int exercises)
{
    if (exercises == 10 || exercises == 20 || exercises == 30)
        m_settings.seriesLength = exercises;
}

void SettingsChoices::setSwitch(Switch which, bool on)
{
    const SwitchSpec& spec = switchSpec(which);
    m_settings.*spec.setting = on;
    // A switch without a key, such as TimeLimit, changes the current settings only.
    if (spec.preferenceKey)
        m_remembered.keep(m_settings);
}
