#pragma once

#include "exercise/Preferences.h"
#include "platform/SystemClock.h"
#include "progress/NoProgressStore.h"

#include <functional>
#include <string>

class Dialogs;
class RandomSource;
class Session;
class SoundOutput;

// What playing needs from outside, made once by the program and handed down: each screen and
// the rules take from it what they use.
struct PlayServices {
    RandomSource& random;
    SoundOutput& sound;
    Dialogs& dialogs;
    // The program folder and the player; the name is set once the child has answered.
    Session& session;
    // Where the switches a child sets are kept between runs; by default nowhere.
    PreferencesStore& preferences = NoPreferencesStore::instance();
    // Keeps every checked exercise and series, per child, and in "vanzelf" the ladder's
    // ratings; by default nothing is kept.
    ProgressStore& progress = NoProgressStore::instance();
    // When each row appeared and was checked, and so how quickly it was answered.
    const Clock& clock = SystemClock::instance();
    // A note for the adults (the parent's view, standard error) about a fault the child cannot
    // mend; may be empty.
    std::function<void(const std::string& note)> tellAdult = {};
};
