#pragma once

#include "platform/Twips.h"
#include "progress/ProgressRecords.h"

#include <array>
#include <cstddef>

// The settings panel's choices; a new series starts from them.
struct Settings {
    int colours = 2;        // in the repeating unit: 2, 3 or 4
    bool adaptive = false;  // "vanzelf": the ladder chooses each kind instead
    int seriesLength = 10;  // exercises in a series: 10, 20 or 30
    bool timeLimit = false; // fifteen seconds per exercise, and two points for a right answer
    bool sounds = true;
    // The screen's helpers, not part of the panel's rules but kept with each series.
    bool speech = true;
    bool shapes = false;

    bool operator==(const Settings&) const = default;
};

// The settings panel's on/off switches, in the order of kSwitches.
enum class Switch { TimeLimit, Sounds, Speech, Shapes };

// The panel's frames that hold switches.
enum class SwitchFrame { Time, Sound, Helpers };

struct SwitchSpec {
    Switch which;
    bool Settings::*setting;        // its value, and at first start its default
    const char* preferenceKey;      // its key in the preferences file, or nullptr: not kept
    bool SeriesSettings::*recorded; // where the series' record keeps it, or nullptr
    const char* text;               // the check box's text
    const char* objectName;         // the check box's name
    SwitchFrame frame;              // the panel's frame that holds its box...
    TwipsRect place;                // ... and its place there
};

// A new switch is a field in Settings, a name in Switch and a line here: the panel, the rules,
// the preferences file and the series' record take every switch from this list.
inline constexpr SwitchSpec kSwitchList[] = {
    {Switch::TimeLimit, &Settings::timeLimit, nullptr, &SeriesSettings::timeLimit, "15 seconden",
     "chkTijd", SwitchFrame::Time, TwipsRect{240, 480, 2415, 255}},
    {Switch::Sounds, &Settings::sounds, "geluiden", nullptr, "aan / uit", "chkGeluid",
     SwitchFrame::Sound, TwipsRect{120, 480, 1575, 255}},
    {Switch::Speech, &Settings::speech, "spreken", &SeriesSettings::speech, "spreken", "chkSpreken",
     SwitchFrame::Helpers, TwipsRect{240, 480, 1935, 255}},
    {Switch::Shapes, &Settings::shapes, "vormpjes", &SeriesSettings::shapes, "vormpjes",
     "chkVormpjes", SwitchFrame::Helpers, TwipsRect{240, 900, 1935, 255}},
};
inline constexpr auto kSwitches = std::to_array(kSwitchList);

constexpr const SwitchSpec& switchSpec(Switch which)
{
    return kSwitches[static_cast<std::size_t>(which)];
}

static_assert(
    [] {
        for (std::size_t i = 0; i < kSwitches.size(); ++i)
            if (static_cast<std::size_t>(kSwitches[i].which) != i)
                return false;
        return true;
    }(),
    "kSwitches lists each switch at its own index");
