#pragma once

#include "exercise/MainScreenState.h"
#include "exercise/Preferences.h"

#include <array>

// The settings panel's on/off switches. A new switch is a field in Settings (and in
// Preferences, if it is kept between runs), a line here and its place in the panel's table:
// the panel, the rules and the preferences file take every switch from this list.
enum class Switch { TimeLimit, Sounds, Speech, Shapes };

struct SwitchSpec {
    Switch which;
    const char* text;          // the check box's text
    const char* objectName;    // the check box's name
    bool Settings::*setting;   // where a series reads it
    bool Preferences::*kept;   // where it is kept between runs, or nullptr
    const char* preferenceKey; // its key in the preferences file, or nullptr
};

inline constexpr std::array<SwitchSpec, 4> kSwitches = {{
    {Switch::TimeLimit, "15 seconden", "chkTijd", &Settings::timeLimit, nullptr, nullptr},
    {Switch::Sounds, "aan / uit", "chkGeluid", &Settings::sounds, &Preferences::sounds, "geluiden"},
    {Switch::Speech, "spreken", "chkSpreken", &Settings::speech, &Preferences::speech, "spreken"},
    {Switch::Shapes, "vormpjes", "chkVormpjes", &Settings::shapes, &Preferences::shapes,
     "vormpjes"},
}};

constexpr const SwitchSpec& switchSpec(Switch which)
{
    return kSwitches[static_cast<std::size_t>(which)];
}

static_assert(
    [] {
        for (std::size_t i = 0; i < kSwitches.size(); ++i)
            if (static_cast<std::size_t>(kSwitches[i].which) != i ||
                (kSwitches[i].kept == nullptr) != (kSwitches[i].preferenceKey == nullptr))
                return false;
        return true;
    }(),
    "kSwitches lists each switch at its own index, kept with a key or not at all");
